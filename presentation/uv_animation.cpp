/*
 * Plays a sprite sheet by stepping the material's texture offset: Start launches StartAnimation,
 * which works out the step sizes and hands over to UpdateTiling. `animate` is shared by all three,
 * so Update starts a new cycle only after the last one has cleared it.
 */
#include "presentation/uv_animation.h"

#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/render/renderers.h"

bool UVAnimation::HasFrames() const {
  return columns() >= 1 && rows() >= 1;
}

void UVAnimation::Start() {
  StartRoutine(StartAnimation());
}

void UVAnimation::Update() {
  if (!animate && animateCrowd && HasFrames()) {
    StartRoutine(UpdateTiling());
    animate = true;
  }
}

engine::Routine UVAnimation::StartAnimation() {
  _renderer = node()->GetComponent<engine::MeshRenderer>();
  co_await engine::WaitSeconds(engine::Random::Range(minStartDelay, maxStartDelay));
  animate = true;
  if (!HasFrames()) co_return;  // stays "running" so Update does not retry every frame
  _xOffset = 1.0f / static_cast<float>(columns());
  _yOffset = 1.0f / static_cast<float>(rows());
  StartRoutine(UpdateTiling());
}

engine::Routine UVAnimation::UpdateTiling() {
  co_await engine::WaitSeconds(engine::Random::Range(minStartDelay, maxStartDelay));
  while (true) {
    // Checked once per pass over the sheet, so clearing `animateCrowd` lets the current pass
    // finish. Clearing `animate` here lets Update start again later.
    if (!_renderer || !_renderer->material || !animateCrowd || !HasFrames()) {
      animate = false;
      co_return;
    }
    float x = 0, y = 0;
    const int rowCount = rows(), columnCount = columns();
    for (int r = 0; r < rowCount; ++r) {
      for (int c = 0; c < columnCount; ++c) {
        _renderer->material->textureOffset = {x, y};
        co_await engine::WaitSeconds(timeBetweenFrames);
        if (!_renderer || !_renderer->material) break;
        // With 4 columns the step is 0.25: x runs 0, 0.25, 0.5, 0.75, then wraps to 0.
        x += _xOffset;
        if (x >= 1) x = 0;
      }
      y -= _yOffset;
      if (y <= -1) y = 0;
    }
  }
}
