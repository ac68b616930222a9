// The rewarded video's overlay in a real window: backdrop over the game, countdown and close
// button at the rect the ads SDK hit-tests.
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>

#include "engine/ads_sdk/ads_overlay.h"
#include "engine/ads_sdk/rewarded_ad.h"
#include "engine/core/engine.h"
#include "engine/render/renderers.h"
#include "frontend/desktop/desktop_app.h"
#include "tests/desktop/png_image.h"

namespace frontend::desktop {
namespace {

// Loads an ad on the simulated network and shows it once it is in.
class ShowAdWhenLoaded : public engine::Behaviour {
 public:
  void Start() override {
    ad_ = std::make_unique<engine::RewardedAd>("test-unit");
    ad_->Load({});
  }
  void Update() override {
    if (ad_ && ad_->IsLoaded()) {
      ad_->Show();
      shownAt = engine().time();
    }
  }
  void OnDestroy() override { ad_.reset(); }
  double shownAt = -1;

 private:
  std::unique_ptr<engine::RewardedAd> ad_;
};

TEST(WindowAds, OverlayCoversTheGameWithItsCloseButtonWhereTheSdkHitTests) {
  ASSERT_TRUE(DisplayAvailable()) << "no display: ctest runs the window tests under tools/with_xvfb";
  engine::RenderSettings::Reset();
  std::string path = ::testing::TempDir() + "cricket_ad_" + std::to_string(getpid()) + ".png";
  bool showing = false;
  {
    engine::Engine e;
    e.BeginBuild();
    e.CreateNode("Camera")->AddComponent<engine::Camera>()->background = engine::Color::Hex(0x40a040);
    e.CreateNode("Ads")->AddComponent<ShowAdWhenLoaded>();
    e.EndBuild();
    frontend::Options o;
    o.mute = true;
    o.screenshotPath = path;
    o.screenshotAt = 4;  // the simulated ad is in after a moment and plays for longer than this
    ASSERT_EQ(frontend::desktop::Run(e, o, nullptr), 0);
    showing = engine::AdsOverlay::showing();
  }
  ASSERT_TRUE(showing) << "the simulated ad was not on screen at the screenshot";
  PngImage img = PngImage::Load(path);
  std::remove(path.c_str());
  ASSERT_EQ(img.width, 1280);
  // Close button: canvas (1176, 616) size 84 at scale 1, so pixels x 1176..1260, y from the
  // top 20..104.
  engine::AdsRect close = engine::AdsOverlay::closeButtonRect();
  int left = static_cast<int>(close.min.x), top = static_cast<int>(720 - (close.min.y + close.size.y));
  Rgb corner = img.At(left + 4, top + 4);
  EXPECT_GT(corner.r + corner.g + corner.b, 600) << "the close button is not where the SDK hit-tests";
  Rgb outside = img.At(left - 8, top + 36);
  EXPECT_LT(outside.r + outside.g + outside.b, 90) << "the backdrop does not cover the game";
  Rgb bottom = img.At(640, 700);
  EXPECT_LT(bottom.g, 60) << "the game shows through below the video";
}

}  // namespace
}  // namespace frontend::desktop
