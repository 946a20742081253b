#pragma once

class QString;

// The Wayland library writes its complaints to stderr on a line of its own; a refused request is
// then reported by Qt as a plain "protocol error". From this call on they are kept instead, for
// the program's own one-line report to name.
void keepWaylandComplaints();

// The Wayland library's last complaint, or an empty string: for an error of the protocol, which
// request the compositor refused and why.
QString lastWaylandComplaint();
