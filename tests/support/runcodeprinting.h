/*
 * Streams a RunCode as its enumerator's name, so that a failed comparison reads as words; a value
 * that matches no case falls past the switch and is printed as its integer.
 */
#pragma once

#include "engine/runcode.h"

#include <ostream>

// Run codes by name and value in test messages.
inline std::ostream &operator<<(std::ostream &out, RunCode code)
{
    switch (code) {
    case RunCode::StopBack:
        return out << "StopBack";
    case RunCode::Reverse:
        return out << "Reverse";
    case RunCode::Stopped:
        return out << "Stopped";
    case RunCode::Running:
        return out << "Running";
    case RunCode::StopForward:
        return out << "StopForward";
    case RunCode::Forward:
        return out << "Forward";
    }
    return out << "RunCode(" << static_cast<int>(code) << ")";
}
