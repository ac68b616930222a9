#include "frontend/session/replay_recording.h"

#include <cstring>

#include "ads/ads_bridge.h"
#include "match/game_manager.h"
#include "match_state/daily_challenge_store.h"
#include "match_state/game_data.h"
#include "menu/menu.h"
#include "squad/other_pages.h"

#if CRICKET_HAS_ZLIB
#include <zlib.h>
#endif

namespace frontend::session {

SessionValues SessionValues::Take() {
  return {GameData::currentInning,          GameData::canRate,
          OtherPages::action,               Menu::stadiumOpenCount,
          AdsBridge::rewardType,            GameManager::IsCatching,
          GameManager::isPickUp,            DailyChallengeStore::linkedDate,
          DailyChallengeStore::Today(),     DailyChallengeStore::todayForTests};
}

void SessionValues::Put() const {
  GameData::currentInning = currentInning;
  GameData::canRate = canRate;
  OtherPages::action = action;
  Menu::stadiumOpenCount = stadiumOpenCount;
  AdsBridge::rewardType = rewardType;
  GameManager::IsCatching = isCatching;
  GameManager::isPickUp = isPickUp;
  DailyChallengeStore::linkedDate = challengeLink;
  DailyChallengeStore::todayForTests = todayOverride;
}

bool SameInput(const engine::InputFrame& a, const engine::InputFrame& b) {
  return a.pointerDown == b.pointerDown && a.pointerHeld == b.pointerHeld &&
         a.pointerUp == b.pointerUp && a.backPressed == b.backPressed &&
         std::memcmp(&a.pointerPosition.x, &b.pointerPosition.x, sizeof(float)) == 0 &&
         std::memcmp(&a.pointerPosition.y, &b.pointerPosition.y, sizeof(float)) == 0;
}

namespace {

constexpr char kMagic[4] = {'C', 'R', 'R', 'M'};
// Bounds no sound recording comes near: a damaged one cannot make the reader allocate wildly.
constexpr std::uint64_t kMaxText = 1 << 20;
constexpr std::uint64_t kMaxEntries = 20000;
constexpr std::uint64_t kMaxSteps = 20'000'000;
constexpr std::uint64_t kMaxFrames = 1'000'000'000;
constexpr std::uint64_t kMaxScreen = 16384;

enum StepFlag : unsigned {
  kDown = 1,
  kHeld = 2,
  kUp = 4,
  kBack = 8,
  kMoved = 16,
  kScreen = 32,
};

class Writer {
 public:
  void Byte(unsigned v) { out.push_back(static_cast<char>(v & 0xff)); }
  void Var(std::uint64_t v) {
    while (v >= 0x80) {
      Byte(static_cast<unsigned>(v) | 0x80);
      v >>= 7;
    }
    Byte(static_cast<unsigned>(v));
  }
  void Signed(std::int64_t v) {
    Var((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
  }
  void Fixed64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) Byte(static_cast<unsigned>(v >> (8 * i)));
  }
  void Fixed32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) Byte(v >> (8 * i));
  }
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

class Reader {
 public:
  explicit Reader(const std::string& in) : in_(in) {}
  bool failed() const { return failed_; }
  bool atEnd() const { return pos_ == in_.size(); }
  unsigned Byte() {
    if (pos_ >= in_.size()) {
      failed_ = true;
      return 0;
    }
    return static_cast<unsigned char>(in_[pos_++]);
  }
  std::uint64_t Var() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const unsigned b = Byte();
      if (failed_) return 0;
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    failed_ = true;
    return 0;
  }
  std::uint64_t VarUpTo(std::uint64_t max) {
    const std::uint64_t v = Var();
    if (v > max) failed_ = true;
    return failed_ ? 0 : v;
  }
  std::int64_t Signed() {
    const std::uint64_t v = Var();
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
    if (failed_ || n > in_.size() - pos_) {
      failed_ = true;
      return {};
    }
    std::string s = in_.substr(pos_, n);
    pos_ += n;
    return s;
  }
  int Int32() {
    const std::int64_t v = Signed();
    if (v < INT32_MIN || v > INT32_MAX) failed_ = true;
    return failed_ ? 0 : static_cast<int>(v);
  }

 private:
  const std::string& in_;
  size_t pos_ = 0;
  bool failed_ = false;
};

unsigned FlagsOf(const engine::InputFrame& f) {
  return (f.pointerDown ? kDown : 0u) | (f.pointerHeld ? kHeld : 0u) | (f.pointerUp ? kUp : 0u) |
         (f.backPressed ? kBack : 0u);
}

void PutInput(Writer& w, const engine::InputFrame& f) {
  w.Byte(FlagsOf(f));
  w.F32(f.pointerPosition.x);
  w.F32(f.pointerPosition.y);
}

engine::InputFrame GetInput(Reader& r) {
  const unsigned flags = r.Byte();
  engine::InputFrame f;
  f.pointerDown = flags & kDown;
  f.pointerHeld = flags & kHeld;
  f.pointerUp = flags & kUp;
  f.backPressed = flags & kBack;
  f.pointerPosition.x = r.F32();
  f.pointerPosition.y = r.F32();
  return f;
}

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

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
  if (in.size() % 4 == 1) return std::nullopt;
  std::string out;
  out.reserve(in.size() / 4 * 3 + 2);
  unsigned v = 0;
  int bits = 0;
  for (char c : in) {
    const char* at = std::strchr(kAlphabet, c);
    if (!at || c == 0) return std::nullopt;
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
  for (size_t i = 0; i < size; ++i) h = (h ^ static_cast<unsigned char>(data[i])) * 16777619u;
  return h;
}

constexpr const char* kPrefix = "CRR1.";
constexpr const char* kDeflatedPrefix = "CRR1z.";

}  // namespace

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
  w.Signed(r.session.currentInning);
  w.Byte(r.session.canRate);
  w.Text(r.session.action);
  w.Signed(r.session.stadiumOpenCount);
  w.Signed(r.session.rewardType);
  w.Byte(r.session.isCatching);
  w.Byte(r.session.isPickUp);
  w.Text(r.session.challengeLink);
  w.Text(r.session.today);
  w.Var(r.store.size());
  // The keys come sorted and share long beginnings ("CurrentBallsOf..."): each is written as
  // how much of the one before it keeps, and the rest.
  std::string previous;
  for (const auto& [key, value] : r.store) {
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
  w.Var(r.steps.size());
  std::int64_t frame = 0;
  engine::InputFrame last = r.clock.input;
  int width = 0, height = 0;
  for (const InputStep& s : r.steps) {
    w.Var(static_cast<std::uint64_t>(s.frame - frame));
    frame = s.frame;
    const bool moved = std::memcmp(&s.input.pointerPosition, &last.pointerPosition, sizeof last.pointerPosition) != 0;
    const bool screen = s.screenWidth != width || s.screenHeight != height;
    w.Byte(FlagsOf(s.input) | (moved ? kMoved : 0u) | (screen ? kScreen : 0u));
    if (moved) {
      w.F32(s.input.pointerPosition.x);
      w.F32(s.input.pointerPosition.y);
    }
    if (screen) {
      w.Var(static_cast<std::uint64_t>(s.screenWidth));
      w.Var(static_cast<std::uint64_t>(s.screenHeight));
    }
    last = s.input;
    width = s.screenWidth;
    height = s.screenHeight;
  }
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
  w.Fixed32(Checksum(w.out.data(), w.out.size()));
  return w.out;
}

std::optional<MatchRecording> Decode(const std::string& whole, std::string& error) {
  auto fail = [&](const char* why) -> std::optional<MatchRecording> {
    error = why;
    return std::nullopt;
  };
  if (whole.size() < sizeof kMagic + 5 || whole.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0)
    return fail("not a match recording");
  {
    Reader head(whole);
    for (size_t i = 0; i < sizeof kMagic; ++i) head.Byte();
    if (head.Var() != MatchRecording::kVersion)
      return fail("the recording was made by another version of the game");
  }
  const std::string bytes = whole.substr(0, whole.size() - 4);
  const std::string tail = whole.substr(whole.size() - 4);
  Reader sum(tail);
  if (sum.Fixed32() != Checksum(bytes.data(), bytes.size()))
    return fail("the recording is damaged (its check does not match)");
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
  r.session.currentInning = in.Int32();
  r.session.canRate = in.Byte() != 0;
  r.session.action = in.Text();
  r.session.stadiumOpenCount = in.Int32();
  r.session.rewardType = in.Int32();
  r.session.isCatching = in.Byte() != 0;
  r.session.isPickUp = in.Byte() != 0;
  r.session.challengeLink = in.Text();
  r.session.today = in.Text();
  r.session.todayOverride = r.session.today;  // the match is played on its own day
  const std::uint64_t entries = in.VarUpTo(kMaxEntries);
  std::string previous;
  for (std::uint64_t i = 0; i < entries && !in.failed(); ++i) {
    const std::uint64_t shared = in.VarUpTo(previous.size());
    std::string key = previous.substr(0, shared) + in.Text();
    previous = key;
    const unsigned type = in.Byte();
    if (type == 0)
      r.store.emplace_back(std::move(key), in.Int32());
    else if (type == 1)
      r.store.emplace_back(std::move(key), in.Text());
    else
      return fail("the recording's store is damaged");
  }
  const std::uint64_t steps = in.VarUpTo(kMaxSteps);
  // Each step takes at least two bytes: a count beyond what is left is damage, not a match.
  if (steps > bytes.size()) return fail("the recording is cut short");
  r.steps.reserve(steps);
  std::int64_t frame = 0;
  engine::InputFrame last = r.clock.input;
  int width = 0, height = 0;
  for (std::uint64_t i = 0; i < steps && !in.failed(); ++i) {
    const std::uint64_t delta = in.VarUpTo(kMaxFrames);
    if (i > 0 && delta == 0) return fail("the recording's inputs are out of order");
    frame += static_cast<std::int64_t>(delta);
    if (frame > static_cast<std::int64_t>(kMaxFrames)) return fail("the recording's inputs are out of order");
    const unsigned flags = in.Byte();
    if (flags > 63) return fail("the recording's inputs are damaged");
    InputStep s;
    s.frame = frame;
    s.input.pointerDown = flags & kDown;
    s.input.pointerHeld = flags & kHeld;
    s.input.pointerUp = flags & kUp;
    s.input.backPressed = flags & kBack;
    s.input.pointerPosition = last.pointerPosition;
    if (flags & kMoved) {
      s.input.pointerPosition.x = in.F32();
      s.input.pointerPosition.y = in.F32();
    }
    if (flags & kScreen) {
      width = static_cast<int>(in.VarUpTo(kMaxScreen));
      height = static_cast<int>(in.VarUpTo(kMaxScreen));
    }
    s.screenWidth = width;
    s.screenHeight = height;
    last = s.input;
    r.steps.push_back(s);
  }
  r.frames = static_cast<std::int64_t>(in.VarUpTo(kMaxFrames));
  r.outcome.firstTotal = in.Int32();
  r.outcome.firstWickets = in.Int32();
  r.outcome.secondTotal = in.Int32();
  r.outcome.secondWickets = in.Int32();
  r.outcome.youWin = in.Byte() != 0;
  const std::uint64_t highlights = in.VarUpTo(kMaxEntries);
  for (std::uint64_t i = 0; i < highlights && !in.failed(); ++i) {
    Highlight h;
    h.released = in.F64();
    h.kind = static_cast<char>(in.Byte());
    if (h.kind != 'W' && h.kind != '4' && h.kind != '6') return fail("the recording's highlights are damaged");
    r.highlights.push_back(h);
  }
  r.team = in.Text();
  r.opponent = in.Text();
  r.overs = static_cast<int>(in.VarUpTo(1000));
  if (in.failed()) return fail("the recording is cut short");
  if (!in.atEnd()) return fail("the recording has bytes past its end");
  if (!r.steps.empty() && r.steps.back().frame > r.frames)
    return fail("the recording's inputs run past its end");
  if (r.steps.empty() || r.steps.front().screenWidth <= 0 || r.steps.front().screenHeight <= 0)
    return fail("the recording has no screen to play on");
  error.clear();
  return r;
}

std::string ToText(const MatchRecording& r) {
  const std::string bytes = Encode(r);
#if CRICKET_HAS_ZLIB
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
                Z_BEST_COMPRESSION) == Z_OK) {
    packed.resize(size);
    // The unpacked size first, so the reader knows how much room to make and no more.
    Writer head;
    head.Var(bytes.size());
    return kDeflatedPrefix + Base64Url(head.out + packed);
  }
#endif
  return kPrefix + Base64Url(bytes);
}

std::optional<MatchRecording> FromText(const std::string& text, std::string& error) {
  auto fail = [&](const char* why) -> std::optional<MatchRecording> {
    error = why;
    return std::nullopt;
  };
  const bool deflated = text.rfind(kDeflatedPrefix, 0) == 0;
  if (!deflated && text.rfind(kPrefix, 0) != 0) {
    if (text.rfind("CRR", 0) == 0) return fail("the recording was made by another version of the game");
    return fail("not a match recording");
  }
  std::optional<std::string> bytes =
      FromBase64Url(text.substr(std::strlen(deflated ? kDeflatedPrefix : kPrefix)));
  if (!bytes) return fail("the recording's text is damaged");
  if (!deflated) return Decode(*bytes, error);
#if CRICKET_HAS_ZLIB
  Reader head(*bytes);
  const std::uint64_t size = head.VarUpTo(64u << 20);
  if (head.failed() || size == 0) return fail("the recording's text is damaged");
  size_t skip = 0;
  while (static_cast<unsigned char>((*bytes)[skip]) & 0x80) ++skip;
  ++skip;
  std::string raw(size, '\0');
  uLongf got = static_cast<uLongf>(size);
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &got,
                 reinterpret_cast<const Bytef*>(bytes->data() + skip),
                 static_cast<uLong>(bytes->size() - skip)) != Z_OK ||
      got != size)
    return fail("the recording's text is damaged");
  return Decode(raw, error);
#else
  return fail("this build cannot read a packed recording");
#endif
}

}  // namespace frontend::session
