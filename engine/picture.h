#pragma once

// A decoded frame picture. The engine only passes references to pictures around; the run time
// that hands them out owns them and knows their concrete type.
class Picture
{
public:
    Picture(const Picture &) = delete;
    Picture &operator=(const Picture &) = delete;
    virtual ~Picture() = default;

protected:
    Picture() = default;
};
