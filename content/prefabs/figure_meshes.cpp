/*
 * Models the body parts, clothing and gear of the figures from tubes, boxes and ellipsoids. Each
 * function builds its mesh on the first call and returns the same shared one afterwards, so
 * figures differ by which parts they use and not by copies of them. Parts are modelled around
 * their own origin, with limbs running down -y and faces, toes and peaks toward +z. Limb lengths
 * come from shared constants, so a change there reshapes the meshes too.
 */
#include "content/prefabs/figure_meshes.h"

namespace content::prefabs::figure_meshes {

using engine::Color;
using engine::MeshBuilder;
using engine::Quat;
using engine::Vec3;

namespace {

// Limb tubes start at the joint and run this way for the length of the bone.
const Vec3 kDown{0, -1, 0};

// Built on first use, then shared.
template <class F>
const MeshPtr& Once(F build) {
  // Each lambda has a type of its own, so each caller gets its own instance of this template and
  // its own static mesh. Two callers passing the same function type, such as a plain function
  // pointer, would share whichever mesh was built first.
  static const MeshPtr mesh = build();
  return mesh;
}

}  // namespace

const MeshPtr& Pelvis() {
  return Once([] {
    return MeshBuilder("Pelvis").Tube({0, 0.1f, 0}, {0, -0.08f, 0}, 0.15f, 0.16f, Color::White(),
                                      true, 12, 0.72f).Build();
  });
}

// Narrows to 0.06 at the knee, close to the 0.058 at which Shin begins, so the joint shows no
// step.
const MeshPtr& Thigh() {
  return Once([] {
    return MeshBuilder("Thigh").Tube({0, 0, 0}, kDown * kThigh, 0.085f, 0.06f).Build();
  });
}

// Stops 0.03 short of the full bone length.
const MeshPtr& Shin() {
  return Once([] {
    return MeshBuilder("Shin").Tube({0, 0, 0}, kDown * (kShin - 0.03f), 0.058f, 0.042f).Build();
  });
}

const MeshPtr& Pad() {
  return Once([] {
    // The pad's flap over the knee and its long front, strapped round the shin.
    return MeshBuilder("Pad")
        .Tube({0, 0.1f, 0.045f}, {0, -0.36f, 0.05f}, 0.085f, 0.075f, Color::White(), true, 10,
              0.75f)
        .Box({0, -0.12f, 0.11f}, {0.05f, 0.4f, 0.03f})
        .Build();
  });
}

// The upper and the sole both reach down to y = -0.08 (-0.03 - 0.05 and -0.07 - 0.01); moving one
// alone would make the shoe stand on the other.
const MeshPtr& Shoe() {
  return Once([] {
    return MeshBuilder("Shoe")
        .Ellipsoid({0, -0.03f, 0.06f}, {0.055f, 0.05f, 0.14f})
        .Box({0, -0.07f, 0.06f}, {0.1f, 0.02f, 0.27f}, Quat::Identity(), Color::Hex(0xd8d8d8))
        .Build();
  });
}

const MeshPtr& Torso() {
  return Once([] {
    return MeshBuilder("Torso")
        .Tube({0, 0.02f, 0}, {0, 0.36f, 0}, 0.15f, 0.175f, Color::White(), true, 12, 0.62f)
        .Build();
  });
}

const MeshPtr& Coat() {
  return Once([] {
    return MeshBuilder("Coat")
        .Tube({0, -0.2f, 0}, {0, 0.37f, 0}, 0.19f, 0.18f, Color::White(), true, 12, 0.66f)
        .Build();
  });
}

const MeshPtr& Sleeve() {
  return Once([] {
    return MeshBuilder("Sleeve").Tube({0, 0.01f, 0}, kDown * kUpperArm, 0.058f, 0.047f).Build();
  });
}

// Starts at 0.043, slightly thinner than the sleeve's 0.047 end, so it appears to come out of the
// cuff.
const MeshPtr& ForeArm() {
  return Once([] {
    return MeshBuilder("ForeArm").Tube({0, 0, 0}, kDown * (kForeArm - 0.02f), 0.043f, 0.034f)
        .Build();
  });
}

const MeshPtr& Hand() {
  return Once([] {
    return MeshBuilder("Hand").Ellipsoid({0, -0.06f, 0}, {0.038f, 0.065f, 0.028f}).Build();
  });
}

// Larger than Hand along every axis, so it would enclose a hand placed at the same origin; the
// grey tube is the cuff at the wrist.
const MeshPtr& BattingGlove() {
  return Once([] {
    return MeshBuilder("BattingGlove")
        .Ellipsoid({0, -0.06f, 0}, {0.052f, 0.08f, 0.045f})
        .Tube({0, 0.02f, 0}, {0, -0.03f, 0}, 0.05f, 0.05f, Color::Hex(0xe0e0e0), false, 10)
        .Build();
  });
}

const MeshPtr& KeepingGlove() {
  return Once([] {
    return MeshBuilder("KeepingGlove")
        .Ellipsoid({0, -0.07f, 0.01f}, {0.075f, 0.1f, 0.055f})
        .Build();
  });
}

// Reaches up to 0.1 while the skull in Head starts at 0.16 - 0.115 = 0.045, so with both at one
// origin the overlap hides the seam.
const MeshPtr& Neck() {
  return Once([] {
    return MeshBuilder("Neck").Tube({0, -0.04f, 0}, {0, 0.1f, 0}, 0.05f, 0.047f).Build();
  });
}

// The nose tip lies at z = 0.13 against 0.112 for the skull, and the ears reach 0.104 to the sides
// against 0.092. Headgear is modelled in the same space, so resizing the head means checking it
// too.
const MeshPtr& Head() {
  return Once([] {
    // Head with a nose and ears, so the way he looks can be seen.
    return MeshBuilder("Head")
        .Ellipsoid({0, 0.16f, 0.01f}, {0.092f, 0.115f, 0.102f})
        .Ellipsoid({0, 0.15f, 0.11f}, {0.016f, 0.025f, 0.02f})
        .Ellipsoid({0.09f, 0.16f, 0}, {0.014f, 0.028f, 0.02f})
        .Ellipsoid({-0.09f, 0.16f, 0}, {0.014f, 0.028f, 0.02f})
        .Build();
  });
}

// The shell's half-width of 0.118 clears the ears at 0.104. The tilted box is the peak, and the
// mirrored pair guards the sides of the face.
const MeshPtr& Helmet() {
  return Once([] {
    return MeshBuilder("Helmet")
        .Ellipsoid({0, 0.18f, -0.005f}, {0.118f, 0.125f, 0.128f}, Quat::Identity(),
                   Color::White(), -25, 14, 6)
        .Box({0, 0.2f, 0.13f}, {0.2f, 0.018f, 0.07f}, Quat::Euler(-12, 0, 0))
        .Box({0.105f, 0.09f, 0.03f}, {0.02f, 0.1f, 0.12f})
        .Box({-0.105f, 0.09f, 0.03f}, {0.02f, 0.1f, 0.12f})
        .Build();
  });
}

const MeshPtr& Grille() {
  return Once([] {
    MeshBuilder b("Grille");
    // Three crossbars at y = 0.16, 0.115 and 0.07; the uprights below run from 0.18 to 0.06 and so
    // cross all of them.
    for (int i = 0; i < 3; ++i) {
      float y = 0.16f - 0.045f * static_cast<float>(i);
      b.Tube({-0.1f, y, 0.105f}, {0.1f, y, 0.105f}, 0.005f, 0.005f, Color::White(), false, 5);
    }
    for (float x : {-0.05f, 0.0f, 0.05f})
      b.Tube({x, 0.18f, 0.12f}, {x, 0.06f, 0.11f}, 0.004f, 0.004f, Color::White(), false, 5);
    return b.Build();
  });
}

const MeshPtr& Cap() {
  return Once([] {
    return MeshBuilder("Cap")
        .Ellipsoid({0, 0.2f, -0.005f}, {0.1f, 0.075f, 0.108f}, Quat::Identity(), Color::White(), 0,
                   12, 4)
        .Box({0, 0.205f, 0.13f}, {0.15f, 0.012f, 0.09f}, Quat::Euler(-8, 0, 0))
        .Build();
  });
}

// The brim is a second ellipsoid pressed to a half-height of 0.012, standing out 0.09 beyond the
// crown on every side.
const MeshPtr& SunHat() {
  return Once([] {
    return MeshBuilder("SunHat")
        .Ellipsoid({0, 0.21f, 0}, {0.1f, 0.085f, 0.11f}, Quat::Identity(), Color::White(), 0, 12, 4)
        .Ellipsoid({0, 0.215f, 0.005f}, {0.19f, 0.012f, 0.2f}, Quat::Identity(), Color::White(),
                   -90, 16, 4)
        .Build();
  });
}

// The lenses leave a gap of 0.015 between them, which the thin top bar bridges; at 0.14 wide it
// also runs just past their outer edges.
const MeshPtr& Glasses() {
  return Once([] {
    return MeshBuilder("Glasses")
        .Box({0.035f, 0.18f, 0.1f}, {0.055f, 0.03f, 0.014f})
        .Box({-0.035f, 0.18f, 0.1f}, {0.055f, 0.03f, 0.014f})
        .Box({0, 0.19f, 0.098f}, {0.14f, 0.008f, 0.012f})
        .Build();
  });
}

// The origin is the handle's end and the blade runs down -y, its box centred midway between
// kBladeFrom and kBladeTo. The spine lies on the -z side, which makes +z the hitting face; a pose
// that grips the bat relies on both.
const MeshPtr& Bat() {
  return Once([] {
    const Color grip = Color::Hex(0x303030), willow = Color::Hex(0xf0d9a0);
    return MeshBuilder("Bat")
        // Rubber grip over the cane handle, then the splice into the blade.
        .Tube({0, 0, 0}, {0, -kBladeFrom + 0.02f, 0}, 0.018f, 0.019f, grip, true, 8)
        .Box({0, -(kBladeFrom + kBladeTo) / 2, 0}, {0.108f, kBladeTo - kBladeFrom, 0.03f},
             Quat::Identity(), willow)
        // The spine down the back of the blade.
        .Tube({0, -kBladeFrom - 0.02f, -0.02f}, {0, -kBladeTo + 0.03f, -0.025f}, 0.03f, 0.035f,
              willow, true, 8, 0.6f, Vec3::Forward())
        .Build();
  });
}

}  // namespace content::prefabs::figure_meshes
