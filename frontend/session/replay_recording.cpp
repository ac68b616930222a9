/*
 * Turns a recording into text and back, and holds the helpers that take, restore and compare the
 * game's state around it. ToText runs Encode, deflates the bytes when zlib is built in and writes
 * them in URL-safe base64 behind a version prefix; FromText undoes those layers and ends in
 * Decode. Writer and Reader must take the same fields in the same order, as the bytes carry no
 * field names. Reader keeps its first error and gives zeros after it, so most checks wait until
 * the end, while loops and allocations are bounded by counts tested beforehand.
 */
#include "frontend/session/replay_recording.h"

#include <cmath>
#include <cstring>

#include "engine/prefs/prefs.h"
#include "match_state/daily_challenge_store.h"
#include "match_state/game_data.h"

#if CRICKET_HAS_ZLIB
#include <zlib.h>
#endif

namespace frontend::session {

// The day and its override are kept apart: the day says when the values were taken, the override
// is what Put sets again.
SessionValues SessionValues::Take() {
  SessionValues v;
  v.values = content::TakeStaticValues();
  v.today = DailyChallengeStore::Today();
  v.todayOverride = DailyChallengeStore::todayForTests;
  return v;
}

void SessionValues::Put() const {
  content::PutStaticValues(values);
  // Only the override goes back; the day itself is not something Put sets.
  DailyChallengeStore::todayForTests = todayOverride;
}

// Places are compared by their bits, not with ==. So 0.0 and -0.0 count as different, and a NaN
// equals itself when the bits match, which keeps the recorded input exact.
bool SameInput(const engine::InputFrame& a, const engine::InputFrame& b) {
  return a.pointerDown == b.pointerDown && a.pointerHeld == b.pointerHeld &&
         a.pointerUp == b.pointerUp && a.backPressed == b.backPressed &&
         std::memcmp(&a.pointerPosition.x, &b.pointerPosition.x, sizeof(float)) == 0 &&
         std::memcmp(&a.pointerPosition.y, &b.pointerPosition.y, sizeof(float)) == 0;
}

// The winner follows from the totals and who batted first. With "Bat" chosen, 150 against 140
// gives true == true, a win; with anything else chosen the same totals give true == false, a loss.
// Equal totals count as a win.
MatchOutcome OutcomeInStore() {
  const int first = GameData::GetTotalScore(1), second = GameData::GetTotalScore(2);
  const bool battedFirst = engine::Prefs::GetString(GameData::kYouChoose) == "Bat";
  return {first, engine::Prefs::GetInt(GameData::TotalWicketKey(1)), second,
          engine::Prefs::GetInt(GameData::TotalWicketKey(2)),
          first == second || (first > second) == battedFirst};
}

namespace {

constexpr char kMagic[4] = {'C', 'R', 'R', 'M'};
// Bounds no sound recording comes near: a damaged one cannot make the reader allocate wildly.
constexpr std::uint64_t kMaxText = 1 << 20;
constexpr std::uint64_t kMaxEntries = 20000;
constexpr std::uint64_t kMaxSteps = 20'000'000;
constexpr std::uint64_t kMaxFrames = 1'000'000'000;
constexpr std::uint64_t kMaxScreen = 16384;

constexpr const char* kCutShort = "the recording is cut short";
constexpr const char* kOtherVersion = "the recording was made by another version of the game";

enum StepFlag : unsigned {
  kDown = 1,
  kHeld = 2,
  kUp = 4,
  kBack = 8,
  kMoved = 16,
  kScreen = 32,
  kNextFrame = 64,  // version 2: the frame after the step before, no count written
};

class Writer {
 public:
  void Byte(unsigned v) { out.push_back(static_cast<char>(v & 0xff)); }
  // Seven bits a byte, lowest first, with the top bit set on all but the last. 300 becomes 0xAC
  // 0x02: its low seven bits 0x2C with 0x80 added, then 300 >> 7 = 2. Byte masks off the higher
  // bits, so the cast needs no mask of its own.
  void Var(std::uint64_t v) {
    while (v >= 0x80) {
      Byte(static_cast<unsigned>(v) | 0x80);
      v >>= 7;
    }
    Byte(static_cast<unsigned>(v));
  }
  // The sign goes to the lowest bit, so small negatives stay short: 3 is written as 6 and -3 as 5.
  // Without this a negative number would take ten bytes.
  void Signed(std::int64_t v) {
    Var((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
  }
  // The bytes are written lowest first by shifting, so the result does not depend on the machine's
  // byte order.
  void Fixed64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) Byte(static_cast<unsigned>(v >> (8 * i)));
  }
  void Fixed32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) Byte(v >> (8 * i));
  }
  // The bits are copied rather than the number converted, so the clock's values come back exactly.
  void F64(double d) {
    std::uint64_t v;
    std::memcpy(&v, &d, 8);
    Fixed64(v);
  }
  void F32(float f) {
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    Fixed32(v);
  }
  void Text(const std::string& s) {
    Var(s.size());
    out += s;
  }
  std::string out;
};

// Reads what Writer wrote. The first thing found wrong is kept as the one line a refusal says;
// after it every read gives zero, so a reader checks once, at the end (or to leave a loop).
class Reader {
 public:
  // Only a reference is kept: the string has to outlive the reader.
  explicit Reader(const std::string& in) : in_(in) {}
  bool failed() const { return !why_.empty(); }
  const std::string& why() const { return why_; }
  void Fail(const char* why) {
    // Later failures often follow from the first, so the first reason stands.
    if (why_.empty()) why_ = why;
  }
  bool atEnd() const { return pos_ == in_.size(); }
  size_t left() const { return in_.size() - pos_; }
  unsigned Byte() {
    if (failed() || pos_ >= in_.size()) {
      Fail(kCutShort);
      return 0;
    }
    return static_cast<unsigned char>(in_[pos_++]);
  }
  bool Bool() { return Byte() != 0; }
  std::uint64_t Var() {
    std::uint64_t v = 0;
    // Shifts run 0, 7 ... 63, so at most ten bytes are read. If the tenth still announces another,
    // the number is refused.
    for (int shift = 0; shift < 64; shift += 7) {
      const unsigned b = Byte();
      if (failed()) return 0;
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    Fail(kCutShort);
    return 0;
  }
  // A count or size: more than `max` is damage.
  std::uint64_t VarUpTo(std::uint64_t max, const char* why = kCutShort) {
    const std::uint64_t v = Var();
    if (v > max) Fail(why);
    // Zero on failure keeps a damaged count from reaching a loop or a reserve in the caller.
    return failed() ? 0 : v;
  }
  std::int64_t Signed() {
    const std::uint64_t v = Var();
    // Undoes the folding of the sign: 5 gives 2 ^ -1 = -3, and 6 gives 3 ^ 0 = 3.
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
  }
  std::uint64_t Fixed64() {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(Byte()) << (8 * i);
    return v;
  }
  std::uint32_t Fixed32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return v;
  }
  double F64() {
    const std::uint64_t v = Fixed64();
    double d;
    std::memcpy(&d, &v, 8);
    return d;
  }
  float F32() {
    const std::uint32_t v = Fixed32();
    float f;
    std::memcpy(&f, &v, 4);
    return f;
  }
  std::string Text() {
    const std::uint64_t n = VarUpTo(kMaxText);
    // The length is held against the bytes that remain before anything is copied, so a false
    // length ends in a failure instead of a shortened string.
    if (failed() || n > left()) {
      Fail(kCutShort);
      return {};
    }
    std::string s = in_.substr(pos_, n);
    pos_ += n;
    return s;
  }
  int Int32() {
    const std::int64_t v = Signed();
    if (v < INT32_MIN || v > INT32_MAX) Fail(kCutShort);
    return failed() ? 0 : static_cast<int>(v);
  }

 private:
  const std::string& in_;
  size_t pos_ = 0;
  std::string why_;
};

std::optional<MatchRecording> Refuse(std::string& error, const std::string& why) {
  error = why;
  return std::nullopt;
}

unsigned FlagsOf(const engine::InputFrame& f) {
  return (f.pointerDown ? kDown : 0u) | (f.pointerHeld ? kHeld : 0u) | (f.pointerUp ? kUp : 0u) |
         (f.backPressed ? kBack : 0u);
}

void SetFlags(engine::InputFrame& f, unsigned flags) {
  f.pointerDown = flags & kDown;
  f.pointerHeld = flags & kHeld;
  f.pointerUp = flags & kUp;
  f.backPressed = flags & kBack;
}

void PutInput(Writer& w, const engine::InputFrame& f) {
  w.Byte(FlagsOf(f));
  w.F32(f.pointerPosition.x);
  w.F32(f.pointerPosition.y);
}

engine::InputFrame GetInput(Reader& r) {
  engine::InputFrame f;
  SetFlags(f, r.Byte());
  f.pointerPosition.x = r.F32();
  f.pointerPosition.y = r.F32();
  return f;
}

// ---- the pointer's places, version 2 ----
// A place is kept to the bit, but written as how far it lies off its course: a tap as whole
// pixels from the last place, a swipe's next point as the little its step differs from the step
// before. Courses are reckoned in 1/65536 of a pixel, where every place the pointer takes on a
// screen (a float of up to 16384) sits exactly.
constexpr double kTicks = 65536.0;
// Places at or beyond this many pixels are not reckoned in ticks. Below it ticks stay under 2^36,
// which a double and a 64-bit integer both hold exactly.
constexpr double kMaxPlace = 1 << 20;

enum PlaceMode : unsigned { kOnCourse = 0, kWholePixels = 1, kTicksOff = 2, kBits = 3 };

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::int64_t TicksOf(float v) {
  // A place that cannot be reckoned counts as 0. Writer and reader both come through here, so they
  // still expect the same course after such a place.
  return std::isfinite(v) && std::fabs(v) < kMaxPlace ? std::llround(static_cast<double>(v) * kTicks) : 0;
}

float PlaceOf(std::int64_t ticks) { return static_cast<float>(static_cast<double>(ticks) / kTicks); }

// One coordinate of the pointer: its last place and how it moved on the frame before.
struct Course {
  float last = 0;
  std::int64_t step = 0;
  // A move on the very next frame goes on from the last place; any other starts a new gesture,
  // written as its own place (a tap on a button repeats the same bytes each time).
  std::int64_t Expected(bool nextFrame) const {
    if (!nextFrame) return 0;
    // The place the pointer reaches if it repeats its last step: last at 103.5 with a step of 3.5
    // pixels expects 107.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(TicksOf(last)) + static_cast<std::uint64_t>(step));
  }
  // After a frame at `v`: the step is kept only for a move on the very next frame.
  void Moved(float v, bool nextFrame) {
    // The step has to be worked out before last is overwritten.
    step = nextFrame ? TicksOf(v) - TicksOf(last) : 0;
    last = v;
  }
  void Stood() { step = 0; }
};

// Picks the shortest way to write a place and sets off to match. A tap at 100 after a pause
// expects 0, so it goes as 100 whole pixels. On the next frame 103.5 lies 229376 ticks off its
// course and goes as ticks. On the one after, 107 is just what the step of 3.5 foretells, so
// nothing is written. off means nothing when kBits is returned.
unsigned ModeOf(const Course& c, bool nextFrame, float v, std::int64_t& off) {
  const std::int64_t expected = c.Expected(nextFrame);
  if (std::isfinite(v) && std::fabs(v) < kMaxPlace) {
    const std::int64_t ticks = TicksOf(v);
    // Ticks are used only if they lead back to the very same bits. Below 128 a float can be finer
    // than 1/65536 of a pixel, and -0.0 would return as 0.0; such places are written as raw
    // floats.
    if (SameBits(PlaceOf(ticks), v)) {
      off = ticks - expected;
      if (off == 0) return kOnCourse;
      if (off % 65536 == 0) {
        off /= 65536;
        return kWholePixels;
      }
      return kTicksOff;
    }
  }
  return kBits;
}

void PutPlace(Writer& w, unsigned mode, std::int64_t off, float v) {
  if (mode == kWholePixels || mode == kTicksOff) w.Signed(off);
  if (mode == kBits) w.F32(v);
}

// The reverse of ModeOf and PutPlace. It needs the course in the state the writer had it in at
// this step, so the caller updates it only after the place has been read.
float GetPlace(Reader& in, const Course& c, bool nextFrame, unsigned mode) {
  if (mode == kBits) return in.F32();
  std::int64_t off = mode == kOnCourse ? 0 : in.Signed();
  // A place lies under 2^36 ticks and its expected course under three times that, so no true
  // offset passes four times the bound. Testing before the multiplication below also keeps it far
  // from overflowing.
  constexpr std::int64_t kMaxOff = static_cast<std::int64_t>(kMaxPlace * kTicks) * 4;
  if (off > kMaxOff || off < -kMaxOff) {
    in.Fail("the recording's inputs are damaged");
    return 0;
  }
  if (mode == kWholePixels) off *= 65536;
  const std::int64_t ticks = c.Expected(nextFrame) + off;
  if (std::fabs(static_cast<double>(ticks)) >= kMaxPlace * kTicks) {
    in.Fail("the recording's inputs are damaged");
    return 0;
  }
  return PlaceOf(ticks);
}

// Each step is a flag byte followed only by what changed since the step before. A held pointer
// resting on the very next frame costs one byte, kHeld with kNextFrame, 66. GetSteps must start
// from the same clock input, courses and zero screen size, and update them at the same points.
void PutSteps(Writer& w, const MatchRecording& r) {
  w.Var(r.steps.size());
  std::int64_t frame = 0;
  engine::InputFrame last = r.clock.input;
  Course x{last.pointerPosition.x}, y{last.pointerPosition.y};
  int width = 0, height = 0;
  for (const InputStep& s : r.steps) {
    const std::int64_t delta = s.frame - frame;
    frame = s.frame;
    // The first step is measured from frame 0, so it counts as next only when it lies at frame 1;
    // at frame 0 a count of 0 is written.
    const bool next = delta == 1;
    const bool moved = !SameBits(s.input.pointerPosition.x, last.pointerPosition.x) ||
                       !SameBits(s.input.pointerPosition.y, last.pointerPosition.y);
    const bool screen = s.screenWidth != width || s.screenHeight != height;
    w.Byte(FlagsOf(s.input) | (moved ? kMoved : 0u) | (screen ? kScreen : 0u) | (next ? kNextFrame : 0u));
    if (!next) w.Var(static_cast<std::uint64_t>(delta));
    if (moved) {
      std::int64_t offX = 0, offY = 0;
      const unsigned modeX = ModeOf(x, next, s.input.pointerPosition.x, offX);
      const unsigned modeY = ModeOf(y, next, s.input.pointerPosition.y, offY);
      // Both modes share a byte, x in the two lowest bits and y in the two above: x on its course
      // and y in whole pixels give 4.
      w.Byte(modeX | modeY << 2);
      PutPlace(w, modeX, offX, s.input.pointerPosition.x);
      PutPlace(w, modeY, offY, s.input.pointerPosition.y);
      x.Moved(s.input.pointerPosition.x, next);
      y.Moved(s.input.pointerPosition.y, next);
    } else {
      // A step without a move ends the swipe, so the next move is reckoned from a standstill.
      // GetSteps does the same.
      x.Stood();
      y.Stood();
    }
    if (screen) {
      w.Var(static_cast<std::uint64_t>(s.screenWidth));
      w.Var(static_cast<std::uint64_t>(s.screenHeight));
    }
    last = s.input;
    width = s.screenWidth;
    height = s.screenHeight;
  }
}

// Both versions' steps: version 1 wrote every frame count and every new place as two floats.
void GetSteps(Reader& in, int version, size_t bytes, MatchRecording& r) {
  const std::uint64_t steps = in.VarUpTo(kMaxSteps);
  // Each step takes at least a byte: a count beyond what is left is damage, not a match.
  if (steps > bytes) in.Fail(kCutShort);
  if (in.failed()) return;
  // Room is made only after the count has passed both checks above.
  r.steps.reserve(steps);
  std::int64_t frame = 0;
  engine::InputFrame last = r.clock.input;
  Course x{last.pointerPosition.x}, y{last.pointerPosition.y};
  int width = 0, height = 0;
  for (std::uint64_t i = 0; i < steps && !in.failed(); ++i) {
    std::uint64_t delta = 1;
    unsigned flags = 0;
    if (version == 1) {
      delta = in.VarUpTo(kMaxFrames);
      flags = in.Byte();
      // Version 1 knew the six flags up to kScreen, which add up to 63; kNextFrame brings the most
      // to 127.
      if (flags > 63) in.Fail("the recording's inputs are damaged");
    } else {
      flags = in.Byte();
      if (flags > 127) in.Fail("the recording's inputs are damaged");
      if (!(flags & kNextFrame)) delta = in.VarUpTo(kMaxFrames);
    }
    // Only the first step may lie at frame 0. After it frames have to rise, as ReplayPlayer::Poll
    // goes through the steps in order and one frame can have only one input.
    if (i > 0 && delta == 0) in.Fail("the recording's inputs are out of order");
    frame += static_cast<std::int64_t>(delta);
    if (frame > static_cast<std::int64_t>(kMaxFrames)) in.Fail("the recording's inputs are out of order");
    InputStep s;
    s.frame = frame;
    SetFlags(s.input, flags);
    // Without kMoved the pointer stays where the step before left it.
    s.input.pointerPosition = last.pointerPosition;
    if (flags & kMoved) {
      if (version == 1) {
        s.input.pointerPosition.x = in.F32();
        s.input.pointerPosition.y = in.F32();
      } else {
        const unsigned modes = in.Byte();
        if (modes > 15) in.Fail("the recording's inputs are damaged");
        s.input.pointerPosition.x = GetPlace(in, x, delta == 1, modes & 3);
        s.input.pointerPosition.y = GetPlace(in, y, delta == 1, modes >> 2 & 3);
        x.Moved(s.input.pointerPosition.x, delta == 1);
        y.Moved(s.input.pointerPosition.y, delta == 1);
      }
    } else {
      x.Stood();
      y.Stood();
    }
    if (flags & kScreen) {
      // The size carries over from step to step until a step names a new one.
      width = static_cast<int>(in.VarUpTo(kMaxScreen));
      height = static_cast<int>(in.VarUpTo(kMaxScreen));
    }
    s.screenWidth = width;
    s.screenHeight = height;
    last = s.input;
    r.steps.push_back(s);
  }
}

// ---- the values between scenes ----
void PutValues(Writer& w, const std::vector<content::StaticValue>& values) {
  w.Var(values.size());
  for (const content::StaticValue& v : values) {
    // The type's index goes ahead of each value, so GetValues can tell a changed list before it
    // misreads the bytes that follow.
    w.Byte(static_cast<unsigned>(v.index()));
    if (const int* i = std::get_if<int>(&v)) w.Signed(*i);
    if (const bool* b = std::get_if<bool>(&v)) w.Byte(*b);
    if (const std::string* s = std::get_if<std::string>(&v)) w.Text(*s);
  }
}

// They must be the game's list, value for value: a recording that kept others is another
// version's.
void GetValues(Reader& in, std::vector<content::StaticValue>& values) {
  const std::vector<content::StaticSlot>& slots = content::StaticValueSlots();
  // The count and each type must match the slots of this build: the values have no names, and only
  // their position says which is which.
  if (in.VarUpTo(kMaxEntries) != slots.size()) in.Fail(kOtherVersion);
  values.clear();
  for (size_t i = 0; i < slots.size() && !in.failed(); ++i) {
    const unsigned type = in.Byte();
    if (type != slots[i].fresh.index()) in.Fail(kOtherVersion);
    if (type == 0) values.emplace_back(in.Int32());
    else if (type == 1) values.emplace_back(in.Bool());
    else values.emplace_back(in.Text());
  }
}

// Version 1 kept the first eight of the list, one by one.
void GetValuesOfVersion1(Reader& in, SessionValues& v) {
  // The reads stand inside braces because those are evaluated left to right; as arguments of an
  // ordinary call their order would not be fixed.
  v.values = {in.Int32(), in.Bool(), in.Text(), in.Int32(), in.Int32(), in.Bool(), in.Bool(), in.Text()};
  if (v.values.size() != content::StaticValueSlots().size()) in.Fail(kOtherVersion);
}

// ---- the store's values ----
void PutStore(Writer& w, const MatchRecording& r) {
  w.Var(r.store.size());
  // The keys come sorted and share long beginnings ("CurrentBallsOf..."): each is written as
  // how much of the one before it keeps, and the rest.
  std::string previous;
  for (const auto& [key, value] : r.store) {
    // After "CurrentBallsOfA", the key "CurrentBallsOfB" is written as 14 shared characters and
    // the text "B". The first key shares nothing, as previous is empty.
    size_t shared = 0;
    while (shared < key.size() && shared < previous.size() && key[shared] == previous[shared]) ++shared;
    w.Var(shared);
    w.Text(key.substr(shared));
    previous = key;
    if (const int* i = std::get_if<int>(&value)) {
      w.Byte(0);
      w.Signed(*i);
    } else {
      w.Byte(1);
      w.Text(std::get<std::string>(value));
    }
  }
}

void GetStore(Reader& in, MatchRecording& r) {
  const std::uint64_t entries = in.VarUpTo(kMaxEntries);
  std::string previous;
  for (std::uint64_t i = 0; i < entries && !in.failed(); ++i) {
    // A key cannot share more than the whole of the one before it; a larger number is damage.
    const std::uint64_t shared = in.VarUpTo(previous.size());
    std::string key = previous.substr(0, shared) + in.Text();
    previous = key;
    const unsigned type = in.Byte();
    if (type == 0)
      r.store.emplace_back(std::move(key), in.Int32());
    else if (type == 1)
      r.store.emplace_back(std::move(key), in.Text());
    else
      in.Fail("the recording's store is damaged");
  }
}

// ---- the match a continued recording goes on ----
void PutOpenMatch(Writer& w, const std::optional<MatchRecord>& m) {
  // The id, the result and the finished mark are not written, so a record read back has them as a
  // new MatchRecord does. A field added here needs its read at the same place in GetOpenMatch.
  w.Byte(m ? 1 : 0);
  if (!m) return;
  w.Text(m->played);
  w.Text(m->team);
  w.Text(m->opponent);
  w.Signed(m->overs);
  w.Signed(m->difficulty);
  w.Signed(m->stadium);
  w.Signed(m->matchType);
  w.Byte(m->youBatFirst);
  w.Var(m->deliveries.size());
  for (const DeliveryFact& d : m->deliveries) {
    w.Signed(d.inning);
    for (const std::string* s : {&d.batting, &d.bowling, &d.bowler, &d.striker, &d.nonStriker}) w.Text(*s);
    w.Signed(d.over);
    w.Signed(d.ball);
    w.Signed(d.runs);
    for (const std::string* s : {&d.cell, &d.wicket, &d.fielder}) w.Text(*s);
    w.Byte(d.noBall);
    w.Byte(d.hit);
    w.Signed(d.total);
    w.Signed(d.wickets);
    w.Signed(d.totalBalls);
    w.F64(d.released);
    w.Byte(d.shot ? 1 : 0);
    if (d.shot) {
      w.F32(d.shot->across);
      w.F32(d.shot->along);
    }
  }
}

void GetOpenMatch(Reader& in, std::optional<MatchRecord>& out) {
  const unsigned has = in.Byte();
  if (has > 1) in.Fail("the recording's records are damaged");
  if (has != 1 || in.failed()) return;
  MatchRecord m;
  m.played = in.Text();
  m.team = in.Text();
  m.opponent = in.Text();
  m.overs = in.Int32();
  m.difficulty = in.Int32();
  m.stadium = in.Int32();
  m.matchType = in.Int32();
  m.youBatFirst = in.Bool();
  const std::uint64_t count = in.VarUpTo(kMaxEntries);
  // Each delivery takes more than thirty bytes.
  if (count > in.left()) in.Fail(kCutShort);
  for (std::uint64_t i = 0; i < count && !in.failed(); ++i) {
    DeliveryFact d;
    d.inning = in.Int32();
    for (std::string* s : {&d.batting, &d.bowling, &d.bowler, &d.striker, &d.nonStriker}) *s = in.Text();
    d.over = in.Int32();
    d.ball = in.Int32();
    d.runs = in.Int32();
    for (std::string* s : {&d.cell, &d.wicket, &d.fielder}) *s = in.Text();
    d.noBall = in.Bool();
    d.hit = in.Bool();
    d.total = in.Int32();
    d.wickets = in.Int32();
    d.totalBalls = in.Int32();
    d.released = in.F64();
    if (in.Bool()) {
      // Read into a local first, so that across is taken from the bytes before along.
      const float across = in.F32();
      d.shot = ShotPoint{across, in.F32()};
    }
    m.deliveries.push_back(std::move(d));
  }
  out = std::move(m);
}

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Three bytes make four characters, without padding at the end: one byte left over gives two
// characters, two give three. Four bytes therefore become six characters.
std::string Base64Url(const std::string& in) {
  std::string out;
  out.reserve((in.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < in.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(in[i]) << 16) |
                       (static_cast<unsigned char>(in[i + 1]) << 8) |
                       static_cast<unsigned char>(in[i + 2]);
    for (int k = 18; k >= 0; k -= 6) out += kAlphabet[(v >> k) & 63];
  }
  if (i < in.size()) {
    unsigned v = static_cast<unsigned char>(in[i]) << 16;
    if (i + 1 < in.size()) v |= static_cast<unsigned char>(in[i + 1]) << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    if (i + 1 < in.size()) out += kAlphabet[(v >> 6) & 63];
  }
  return out;
}

std::optional<std::string> FromBase64Url(const std::string& in) {
  // A remainder of one character carries six bits, less than a byte, and Base64Url never produces
  // it.
  if (in.size() % 4 == 1) return std::nullopt;
  std::string out;
  out.reserve(in.size() / 4 * 3 + 2);
  unsigned v = 0;
  int bits = 0;
  for (char c : in) {
    const char* at = std::strchr(kAlphabet, c);
    // strchr also finds the zero that ends the alphabet, so a zero character in the text has to be
    // refused on its own.
    if (!at || c == 0) return std::nullopt;
    // Old bits run out at the top of v; only the lowest bits, counted by bits, are still to be
    // written.
    v = (v << 6) | static_cast<unsigned>(at - kAlphabet);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((v >> bits) & 0xff);
    }
  }
  return out;
}

// FNV-1a over the bytes: a recording that was changed on its way (a link cut or mistyped) is
// told from one that plays.
std::uint32_t Checksum(const char* data, size_t size) {
  std::uint32_t h = 2166136261u;
  // The byte is mixed in before the multiplication, and the 32-bit product wraps by design.
  // Changing the order or the constants would make every recording already kept fail its check.
  for (size_t i = 0; i < size; ++i) h = (h ^ static_cast<unsigned char>(data[i])) * 16777619u;
  return h;
}

// The text's prefix names the version of the bytes behind it: "CRR2." plain, "CRR2z." deflated.
std::string Prefix(int version, bool deflated) {
  return "CRR" + std::to_string(version) + (deflated ? "z." : ".");
}

}  // namespace

// The layout is the magic, the version, the fields and a checksum of four bytes over all before
// it. Decode reads the fields in this same order, so a change here needs a new version and a
// branch there. The override of the day is not written; Decode sets it from the day.
std::string Encode(const MatchRecording& r) {
  Writer w;
  for (char c : kMagic) w.Byte(static_cast<unsigned char>(c));
  w.Var(MatchRecording::kVersion);
  w.Fixed64(r.seed);
  w.Var(static_cast<std::uint64_t>(r.startScene));
  w.F64(r.clock.time);
  w.F64(r.clock.unscaledTime);
  w.F64(r.clock.fixedAccumulator);
  w.F32(r.clock.delta);
  w.F32(r.clock.unscaledDelta);
  w.F32(r.clock.timeScale);
  w.Var(static_cast<std::uint64_t>(r.clock.frame));
  PutInput(w, r.clock.input);
  w.Fixed64(r.randomState);
  w.Fixed64(r.randomInc);
  PutValues(w, r.session.values);
  w.Text(r.session.today);
  PutStore(w, r);
  PutOpenMatch(w, r.openMatch);
  PutSteps(w, r);
  w.Var(static_cast<std::uint64_t>(r.frames));
  w.Signed(r.outcome.firstTotal);
  w.Signed(r.outcome.firstWickets);
  w.Signed(r.outcome.secondTotal);
  w.Signed(r.outcome.secondWickets);
  w.Byte(r.outcome.youWin);
  w.Var(r.highlights.size());
  for (const Highlight& h : r.highlights) {
    w.F64(h.released);
    w.Byte(static_cast<unsigned char>(h.kind));
  }
  w.Text(r.team);
  w.Text(r.opponent);
  w.Var(static_cast<std::uint64_t>(r.overs));
  w.Byte(r.challenge);
  // Taken last, when the buffer holds every other byte, the magic and the version included.
  w.Fixed32(Checksum(w.out.data(), w.out.size()));
  return w.out;
}

// Gives a recording only if every check passes, and clears error then. The nine bytes asked for at
// least are four of magic, one of version and four of checksum.
std::optional<MatchRecording> Decode(const std::string& whole, std::string& error) {
  if (whole.size() < sizeof kMagic + 5 || whole.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0)
    return Refuse(error, "not a match recording");
  Reader head(whole);
  for (size_t i = 0; i < sizeof kMagic; ++i) head.Byte();
  const std::uint64_t version = head.Var();
  // The version is looked at before the checksum, so a recording from another version is refused
  // as that and not as damaged.
  if (version < 1 || version > static_cast<std::uint64_t>(MatchRecording::kVersion))
    return Refuse(error, kOtherVersion);
  // The checksum is split off, so the reader of the fields ends exactly where they do and atEnd
  // can tell bytes left over.
  const std::string bytes = whole.substr(0, whole.size() - 4);
  const std::string tail = whole.substr(whole.size() - 4);
  Reader sum(tail);
  if (sum.Fixed32() != Checksum(bytes.data(), bytes.size()))
    return Refuse(error, "the recording is damaged (its check does not match)");
  Reader in(bytes);
  for (size_t i = 0; i < sizeof kMagic; ++i) in.Byte();
  in.Var();
  MatchRecording r;
  r.seed = in.Fixed64();
  r.startScene = static_cast<int>(in.VarUpTo(3));
  r.clock.time = in.F64();
  r.clock.unscaledTime = in.F64();
  r.clock.fixedAccumulator = in.F64();
  r.clock.delta = in.F32();
  r.clock.unscaledDelta = in.F32();
  r.clock.timeScale = in.F32();
  r.clock.frame = static_cast<long long>(in.VarUpTo(kMaxFrames));
  r.clock.input = GetInput(in);
  r.randomState = in.Fixed64();
  r.randomInc = in.Fixed64();
  if (version == 1)
    GetValuesOfVersion1(in, r.session);
  else
    GetValues(in, r.session.values);
  r.session.today = in.Text();
  r.session.todayOverride = r.session.today;  // the match is played on its own day
  GetStore(in, r);
  if (version >= 2) GetOpenMatch(in, r.openMatch);
  GetSteps(in, static_cast<int>(version), bytes.size(), r);
  r.frames = static_cast<std::int64_t>(in.VarUpTo(kMaxFrames));
  r.outcome.firstTotal = in.Int32();
  r.outcome.firstWickets = in.Int32();
  r.outcome.secondTotal = in.Int32();
  r.outcome.secondWickets = in.Int32();
  r.outcome.youWin = in.Bool();
  const std::uint64_t highlights = in.VarUpTo(kMaxEntries);
  for (std::uint64_t i = 0; i < highlights && !in.failed(); ++i) {
    Highlight h;
    h.released = in.F64();
    h.kind = static_cast<char>(in.Byte());
    if (h.kind != 'W' && h.kind != '4' && h.kind != '6') in.Fail("the recording's highlights are damaged");
    r.highlights.push_back(h);
  }
  r.team = in.Text();
  r.opponent = in.Text();
  r.overs = static_cast<int>(in.VarUpTo(1000));
  if (version >= 2) r.challenge = in.Bool();
  // Bytes left over mean that the fields were not read as they were written, even if each looked
  // sound.
  if (!in.failed() && !in.atEnd()) in.Fail("the recording has bytes past its end");
  // ReplayPlayer stops after r.frames, so a later step would never be played.
  if (!in.failed() && !r.steps.empty() && r.steps.back().frame > r.frames)
    in.Fail("the recording's inputs run past its end");
  if (!in.failed() && (r.steps.empty() || r.steps.front().screenWidth <= 0 || r.steps.front().screenHeight <= 0))
    in.Fail("the recording has no screen to play on");
  // The one place where failed reads are reported; until here r may hold zeros in place of real
  // values.
  if (in.failed()) return Refuse(error, in.why());
  error.clear();
  return r;
}

std::string ToText(const MatchRecording& r) {
  const std::string bytes = Encode(r);
#if CRICKET_HAS_ZLIB
  // compressBound gives the largest size the packed bytes can take; compress2 then sets size to
  // what it used, and the buffer is cut to that.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
                Z_BEST_COMPRESSION) == Z_OK) {
    packed.resize(size);
    // The unpacked size first, so the reader knows how much room to make and no more.
    Writer head;
    head.Var(bytes.size());
    return Prefix(MatchRecording::kVersion, true) + Base64Url(head.out + packed);
  }
#endif
  // The plain form serves builds without zlib and the case where compressing fails.
  return Prefix(MatchRecording::kVersion, false) + Base64Url(bytes);
}

// Takes the layers off in turn: the prefix, the base64, the deflated bytes if the prefix has a z,
// and then Decode for the fields. A text that starts with "CRR" but has no known prefix is refused
// as another version's.
std::optional<MatchRecording> FromText(const std::string& text, std::string& error) {
  // The prefix of every version this game has written; the bytes behind it say their version
  // again, and are read by it.
  bool deflated = false;
  size_t skip = 0;
  // A skip of zero means no prefix has matched yet. "CRR2." and "CRR2z." differ at the fifth
  // character, so no text matches both.
  for (int version = 1; version <= MatchRecording::kVersion && !skip; ++version)
    for (bool z : {false, true})
      if (text.rfind(Prefix(version, z), 0) == 0) {
        deflated = z;
        skip = Prefix(version, z).size();
      }
  if (!skip) return Refuse(error, text.rfind("CRR", 0) == 0 ? kOtherVersion : "not a match recording");
  std::optional<std::string> bytes = FromBase64Url(text.substr(skip));
  if (!bytes) return Refuse(error, "the recording's text is damaged");
  if (!deflated) return Decode(*bytes, error);
#if CRICKET_HAS_ZLIB
  Reader head(*bytes);
  // The size comes from the text itself, so it is held to 64 MiB before a buffer of that size is
  // made.
  const std::uint64_t size = head.VarUpTo(64u << 20);
  if (head.failed() || size == 0) return Refuse(error, "the recording's text is damaged");
  // Steps over the size's own bytes to where the packed data begins. Reading the size above did
  // not fail, so a byte without the top bit is there to end the loop.
  size_t at = 0;
  while (static_cast<unsigned char>((*bytes)[at]) & 0x80) ++at;
  ++at;
  std::string raw(size, '\0');
  uLongf got = static_cast<uLongf>(size);
  // got goes in as the room in the buffer and comes out as the bytes unpacked. Fewer than promised
  // is damage too, since the rest of raw would be zeros.
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &got,
                 reinterpret_cast<const Bytef*>(bytes->data() + at),
                 static_cast<uLong>(bytes->size() - at)) != Z_OK ||
      got != size)
    return Refuse(error, "the recording's text is damaged");
  return Decode(raw, error);
#else
  return Refuse(error, "this build cannot read a packed recording");
#endif
}

}  // namespace frontend::session
