#pragma once
// What a behaviour hears about a contact in OnCollisionEnter / OnCollisionExit: the other side
// and where they met. Each of the two nodes gets its own copy, seen from its side.

#include "engine/math/vec3.h"

namespace engine {

class Collider;
class Node;
class Rigidbody;

struct Collision {
  Collider* collider = nullptr;    // the other collider
  Node* node = nullptr;            // its node: name, tag, components
  Rigidbody* rigidbody = nullptr;  // the other side's body; null for a static or moved collider
  Vec3 point;                      // world contact point on the surface between the two
  Vec3 normal;                     // unit, from the other collider toward the receiver
  // Receiver's velocity minus the other's at the touch, m/s. A collider moved by its node counts
  // with the speed of its last move; on exit, the values of the last step in touch.
  Vec3 relativeVelocity;
};

}  // namespace engine
