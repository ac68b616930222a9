#pragma once
// The flight of the last ball, kept for its instant replay: where the ball was at every step
// from the release, where it pitched, where it passed (or hit) the batsman's stumps, the shot
// the batsman chose with its contact, and where his mark stood. A behaviour on the ball's node
// that only looks: it feeds nothing back into the delivery, so a match plays the same with it.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/vec3.h"

struct TrackPoint {
  double time = 0;  // game seconds
  engine::Vec3 position;
};

struct DeliveryTrack {
  double released = -1;            // game seconds of the release
  std::vector<TrackPoint> points;  // the ball at each step it moved, from the release
  std::optional<TrackPoint> bounce;  // its first touch of the pitch before any shot
  // Where it crossed the plane of the batsman's stumps, at the height of its centre; with
  // `predicted`, where it was going when the bat or the keeper stopped it short of them.
  std::optional<engine::Vec3> atStumps;
  bool predicted = false;
  double stumpsAt = -1;  // game seconds it got there (the contact, when predicted)
  bool hitStumps = false;  // it hit them (bowled, or not out off a no ball)
  // The shot: its name, when its clip began (the swipe's step) and the contact frame.
  std::string shot;
  double shotAt = -1, contactAt = -1;
  bool connected = false;
  engine::Vec3 atContact, velocityAtContact;  // the ball when the bat came through
  // The chosen shot's hit zone along the pitch (world z, its two ends) and across it (world x
  // of its middle), as it stood when it was last open; the batsman's mark then.
  float zoneFromZ = 0, zoneToZ = 0, zoneX = 0;
  bool zoneSeen = false;
  engine::Vec3 mark;
  bool playerBats = false;
  bool noBall = false, wicket = false;  // a wicket that counts
  int score = 0;                        // the runs the ball scored as the board has them (6 a six)

  // Where the ball was at `t`, between the points around it (the first or the last outside).
  engine::Vec3 PositionAt(double t) const;
  // Where the ball first came level with `z` on its way to the batsman (none if it never did).
  std::optional<engine::Vec3> FirstAtDepth(float z) const;
  std::optional<double> FirstTimeAtDepth(float z) const;  // and when
  double startTime() const { return points.empty() ? released : points.front().time; }
  double endTime() const { return points.empty() ? released : points.back().time; }
};

class GameManager;

class DeliveryTracker : public engine::Behaviour {
 public:
  // Seconds of flight kept after the bat or the stumps: the ball on its way, then the replay ends.
  static constexpr double kAfterContact = 0.9;
  static constexpr double kLongest = 4;  // a delivery's flight at most, from the release

  void LateUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // The last delivery whose flight is over (none before the first); `finished` counts them, so
  // a watcher can tell a new one from the last.
  const std::optional<DeliveryTrack>& last() const { return last_; }
  int finished() const { return finished_; }
  // A delivery's flight is being recorded (from the release until it is over).
  bool recording() const { return current_.has_value() && sampling_; }

 private:
  void Sample(GameManager& gm);
  void Finish();

  std::optional<DeliveryTrack> current_, last_;
  bool sampling_ = false;  // still adding points to the current track
  bool windowOpen_ = false;  // the swipe window was open in the last frame
  engine::Vec3 lastVelocity_;
  double stopAt_ = -1;       // game time after which no more points are added
  int finished_ = 0;
};
