#include "engine/tween/TweenRunner.h"

#include "engine/tween/Tweens.h"

namespace engine {

struct TweenRunner::State {};
TweenRunner::TweenRunner(Engine& engine) : EngineService(engine), state_(std::make_unique<State>()) {}
TweenRunner::~TweenRunner() = default;
int TweenRunner::ActiveCount() const { return 0; }
void TweenRunner::Reserve(int) {}
void TweenRunner::TweenStage(float) {}

bool Tween::IsActive() const { return false; }
void Tween::Kill() {}
void Tween::Complete() {}
Tween& Tween::SetEase(Ease) { return *this; }
Tween& Tween::OnComplete(std::function<void()>) { return *this; }
Tween& Tween::BindTo(const Tracked&) { return *this; }
float Tween::Duration() const { return 0; }
Sequence& Sequence::Append(Tween) { return *this; }
Sequence& Sequence::Join(Tween) { return *this; }
Sequence& Sequence::Insert(float, Tween) { return *this; }
Sequence& Sequence::AppendInterval(float) { return *this; }
Sequence& Sequence::AppendCallback(std::function<void()>) { return *this; }
Sequence& Sequence::InsertCallback(float, std::function<void()>) { return *this; }

namespace tween {
Tween To(float&, float, float) { return {}; }
Tween FromTo(float&, float, float, float) { return {}; }
Tween To(Vec2&, const Vec2&, float) { return {}; }
Tween To(Vec3&, const Vec3&, float) { return {}; }
Tween To(std::function<float()>, std::function<void(float)>, float, float) { return {}; }
Tween Move(Transform&, const Vec3&, float) { return {}; }
Tween MoveLocalY(Transform&, float, float) { return {}; }
Tween Scale(Transform&, const Vec3&, float) { return {}; }
Tween PunchScale(Transform&, const Vec3&, float, int, float) { return {}; }
Sequence NewSequence() { return {}; }
}  // namespace tween
}  // namespace engine
