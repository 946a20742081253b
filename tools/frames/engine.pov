// Four-cylinder X engine: the animation frames shown by radialview's window.
//
// clock runs over one crank revolution (0 .. 1, cyclic), so with +KFI1 +KFF12 +KC
// frame i shows crank angle (i-1)*30 degrees and frame 1 follows frame 12 seamlessly.
//
// The mechanism lies in the x/y plane, the camera looks along +z.  Everything is built
// from primitives here on purpose, so the render depends on no include files.

#version 3.7;

global_settings {
    assumed_gamma 1.0
    max_trace_level 4
}

#include "engine_parts.inc"

#declare Theta = 360 * clock;   // crank angle, degrees, counter-clockwise

// ---------------------------------------------------------------- camera and light

camera {
    perspective
    location <-2.3, 2.6, -11.0>
    look_at <0.0, -0.05, 0.3>
    right x * 4 / 3
    angle 37
}

// Key light from upper left front; an un-jittered area light keeps the soft shadows
// identical from run to run.
light_source {
    <-9, 11, -14>
    rgb 1.05
    area_light <3, 0, 0>, <0, 3, 0>, 4, 4
    adaptive 1
    circular
    orient
}
// Weak fill from the lower right so the shadow side of the metal is not black.
light_source {
    <10, -5, -9>
    rgb 0.28
    shadowless
}

// The flat backdrop.  It is lit only weakly by diffuse light so the mechanism casts a
// faint shadow on it while the colour stays an even turquoise.
plane {
    z, 3.2
    pigment { Turquoise }
    finish { ambient 0.80 diffuse 0.22 specular 0 }
}

// Invisible surroundings for the metal to reflect: a studio with a dark floor, a grey
// wall and two soft boxes above and behind the camera, so that even the flat faces
// that look straight back at the camera pick up a gradient instead of one flat grey.
sphere {
    0, 60
    hollow
    no_image
    no_shadow
    pigment {
        gradient y
        color_map {
            [0.00 rgb <0.04, 0.05, 0.05>]
            [0.45 rgb <0.10, 0.12, 0.12>]
            [0.52 rgb <0.42, 0.46, 0.47>]
            [0.75 rgb <0.62, 0.66, 0.68>]
            [1.00 rgb <0.85, 0.88, 0.90>]
        }
        scale 120
        translate -60 * y
    }
    finish { ambient 1 diffuse 0 emission 0 }
}
#declare SoftBox = box {
    <-1, -1, -0.1>, <1, 1, 0.1>
    no_image
    no_shadow
    pigment {
        gradient x
        color_map { [0 rgb 0.5] [0.5 rgb 2.2] [1 rgb 0.5] }
        translate -0.5 * x
        scale 2
    }
    finish { ambient 1 diffuse 0 }
}
object { SoftBox scale <7, 3.2, 1> rotate x * -15 translate <-4, 7.5, -24> }
object { SoftBox scale <3.5, 7, 1> rotate y * 30 translate <14, 2, -20> }

// ---------------------------------------------------------------- the mechanism

object { GearTrain(Theta) }
object { Crankshaft(Theta) }

#declare K = 0;
#while (K < 4)
    object { CylinderUnit(45 + 90 * K, Theta, RodZ[K]) }
    #declare K = K + 1;
#end
