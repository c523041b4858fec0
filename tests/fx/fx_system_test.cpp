#include "game/fx/fx_system.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/core/log.h"
#include "engine/runtime/scene_tweens.h"
#include "tests/fx/fx_scene.h"

namespace redline {
namespace {

using testing::FxScene;
using FXType = GlobalManager::FXType;

constexpr float kEps = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, float eps = kEps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

void ExpectSameRotation(Quaternion actual, Quaternion expected) {
  // The absolute value accepts q and -q, which describe the same rotation.
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

// Sets the type alone; the other fields keep their defaults, so a request that needs a transform
// has none until the test fills it in.
Ecs::FXEvent Request(FXType type) {
  Ecs::FXEvent request;
  request.type = type;
  return request;
}

// --- AddMoney ---------------------------------------------------------------

TEST(AddMoneyEffect, FloatingTextRisesUnderTheTargetAndGoesAfterItsTime) {
  FxScene fx;
  Ecs::FXEvent request = Request(FXType::AddMoney);
  request.pos = {0.3f, 2.0f, 1.0f};
  request.count = 1500;
  request.timer = 2.0f;
  fx.Raise(request);
  fx.Frames(1);

  auto texts = fx.Named("MoneyTextFX(Clone)", fx.target);
  ASSERT_EQ(texts.size(), 1u);
  GameObject& text = *texts[0];
  EXPECT_EQ(text.GetComponent<Text>()->text, "$1500");
  EXPECT_TRUE(text.activeSelf());
  EXPECT_EQ(fx.PendingRequests(), 0u);

  // Half way through an OutQuad rise of 2.0: three quarters of it.
  fx.Seconds(1.0f - testing::kFrame);
  // The handling frame and 59 more make 60, exactly 1.0 s of the 2.0 s rise. OutQuad gives 1 - (1
  // - 0.5)^2 = 0.75 there, and 0.75 of 2.0 is 1.5.
  ExpectNear(text.transform().position(), {0.3f, 2.0f + 1.5f, 1.0f}, 1e-3f);
  fx.Seconds(1.0f);
  ExpectNear(text.transform().position(), {0.3f, 4.0f, 1.0f});

  // Destroyed timer + 0.1 s after the request: alive a frame before, gone at it.
  fx.Seconds(0.1f - testing::kFrame);
  // 125 frames have run since the request; the 126th completes 2.1 s and removes the text.
  EXPECT_EQ(fx.Named("MoneyTextFX(Clone)", fx.target).size(), 1u);
  fx.Frames(1);
  EXPECT_TRUE(fx.Named("MoneyTextFX(Clone)", fx.target).empty());
}

TEST(AddMoneyEffect, AmountIsShownInPlainDigits) {
  struct Case {
    int count;
    const char* shown;
  };
  // No digit grouping is used, and a negative amount has its sign after the dollar sign.
  const Case cases[] = {{1500, "$1500"}, {7, "$7"}, {1234567, "$1234567"}, {-300, "$-300"}, {0, "$0"}};
  FxScene fx;
  for (const Case& c : cases) {
    Ecs::FXEvent request = Request(FXType::AddMoney);
    request.count = c.count;
    request.timer = 2.0f;
    fx.Raise(request);
    fx.Frames(1);
    auto texts = fx.Named("MoneyTextFX(Clone)", fx.target);
    ASSERT_FALSE(texts.empty());
    // Earlier texts are still alive, as each lasts about 2 s and a case takes one frame, so the
    // newest is the last child.
    EXPECT_EQ(texts.back()->GetComponent<Text>()->text, c.shown) << c.count;
  }
}

// --- ChangeGear -------------------------------------------------------------

TEST(ChangeGearEffect, OneFireAtEachRequestedPointWithTheTemplatesRotation) {
  FxScene fx;
  const Vector3 points[] = {{1.2f, 0.4f, -3.5f}, {0.8f, 0.4f, -3.5f}};
  for (Vector3 point : points) {
    Ecs::FXEvent request = Request(FXType::ChangeGear);
    request.pos = point;
    request.timer = 1.0f;
    request.transform = fx.part->transform().ref();  // the bike; fire is not attached to it
    fx.Raise(request);
  }
  fx.Frames(1);

  auto fires = fx.Named("FireFX(Clone)");
  ASSERT_EQ(fires.size(), 2u);
  for (std::size_t i = 0; i < fires.size(); ++i) {
    EXPECT_EQ(fires[i]->parent(), nullptr);
    // Comparing by index also checks that the requests were carried out in the order they were
    // raised.
    ExpectNear(fires[i]->transform().position(), points[i]);
    ExpectSameRotation(fires[i]->transform().rotation(), fx.fireTemplate->transform().rotation());
    EXPECT_TRUE(fires[i]->activeInHierarchy());
    EXPECT_NE(fires[i]->GetComponent<ParticleSystem>(), nullptr);
  }
  EXPECT_EQ(fx.PendingRequests(), 0u);

  // 1.1 s is 66 frames. One was spent on handling and 64 pass here, so the fires must still exist
  // after 65 and be gone after the next.
  fx.Seconds(1.1f - 2 * testing::kFrame);
  EXPECT_EQ(fx.Named("FireFX(Clone)").size(), 2u);
  fx.Frames(1);
  EXPECT_TRUE(fx.Named("FireFX(Clone)").empty());
}

// --- ButtonShake ------------------------------------------------------------

Ecs::FXEvent Shake(FxScene& fx) {
  Ecs::FXEvent request = Request(FXType::ButtonShake);
  request.transform = fx.logo->transform().ref();
  // 0.25 s is 15 frames, the length the shake tests below count with.
  request.timer = 0.25f;
  return request;
}

TEST(ButtonShakeEffect, PunchesTheScaleAndSettlesBackOnOne) {
  FxScene fx;
  fx.Raise(Shake(fx));
  fx.Frames(1);
  EXPECT_EQ(fx.PendingRequests(), 0u);

  float largest = 1.0f;
  // With the handling frame these 14 make the shake's full 15. The scale is sampled before each
  // step, so the peak is caught wherever it falls.
  for (int i = 0; i < 14; ++i) {
    largest = std::max(largest, fx.logo->transform().localScale.x);
    fx.Frames(1);
  }
  EXPECT_GT(largest, 1.3f);  // a punch of 0.7 shows
  // The punch adds at most its strength to the resting scale: 1 + 0.7.
  EXPECT_LE(largest, 1.7f + kEps);
  ExpectNear(fx.logo->transform().localScale, Vector3(1.0f));
  EXPECT_EQ(fx.engine().tweens().ActiveCount(), 0);
}

// A second press while the first shake runs: the first is completed (the
// scale snaps back to 1), the second starts from 1 and ends on 1, and nothing
// is left drifted however far the first one had got.
TEST(ButtonShakeEffect, SecondShakeStartsFromOneWhereverTheFirstHadGot) {
  // Gap 0 puts both requests in one step, 1 to 7 interrupt a running shake, 15 is the frame it
  // ends in, and 30 comes long after.
  const int gaps[] = {0, 1, 4, 7, 15, 30};
  for (int gap : gaps) {
    SCOPED_TRACE(gap);
    FxScene fx;
    // Kept to show that shaking the scale leaves the position alone.
    const Vector3 logoAt = fx.logo->transform().localPosition;
    fx.Raise(Shake(fx));
    if (gap == 0) {
      fx.Raise(Shake(fx));
      fx.Frames(1);
    } else {
      fx.Frames(gap);
      fx.Raise(Shake(fx));
      fx.Frames(1);
    }
    // One tween remains: the first shake was ended when the second began, so the two never add up
    // on the same scale.
    EXPECT_EQ(fx.engine().tweens().ActiveCount(), 1);
    // The second punch runs its whole course from 1.
    fx.Seconds(0.25f);
    ExpectNear(fx.logo->transform().localScale, Vector3(1.0f));
    ExpectNear(fx.logo->transform().localPosition, logoAt);
    EXPECT_EQ(fx.engine().tweens().ActiveCount(), 0);
  }
}

TEST(ButtonShakeEffect, OtherTweensOnTheLogoAreCompletedWithoutTheirCallbacks) {
  FxScene fx;
  Transform& logo = fx.logo->transform();
  bool callbackRan = false;
  // Both tweens last 120 frames and are stopped after 10, so a value at its end can come from
  // completion alone, not from elapsed time.
  DOLocalMove(logo, {0.0f, 30.0f, 0.0f}, 2.0f).OnComplete([&] { callbackRan = true; });
  DOScale(logo, Vector3(4.0f), 2.0f);
  fx.Frames(10);
  fx.Raise(Shake(fx));
  fx.Frames(1);
  EXPECT_FALSE(callbackRan);
  ExpectNear(logo.localPosition, {0.0f, 30.0f, 0.0f});  // landed on its end, not left half way
  fx.Seconds(0.25f);
  // Completing the old scale tween would leave 4, so ending on 1 shows that the scale is reset
  // before the punch starts.
  ExpectNear(logo.localScale, Vector3(1.0f));
  EXPECT_FALSE(callbackRan);
}

// --- Coins ------------------------------------------------------------------

Ecs::FXEvent Coins(int count) {
  Ecs::FXEvent request = Request(FXType::Coins);
  request.count = count;
  return request;
}

// Up to the cap of one burst; past it every coin stands for a larger share.
TEST(CoinsEffect, OneCoinPerTwentyReceivedUpToAHundred) {
  struct Case {
    int count;
    std::size_t coins;
  };
  const Case cases[] = {{19, 0},     {20, 1},      {39, 1},        {45, 2},     {0, 0},      {-400, 0},
                        {1000, 50},  {1999, 99},   {2000, 100},    {2019, 100}, {1000000, 100}, {INT_MAX, 100}};
  for (const Case& c : cases) {
    FxScene fx;
    fx.Raise(Coins(c.count));
    fx.Frames(1);
    EXPECT_EQ(fx.Named("CoinFX(Clone)", fx.coinLayer).size(), c.coins) << c.count;
    EXPECT_EQ(fx.PendingRequests(), 0u) << c.count;
  }
}

TEST(CoinsEffect, CoinsStartAtSeededSpotsBelowTheMiddleAndFlyIntoTheWallet) {
  constexpr std::uint64_t kSeed = 99;
  FxScene fx(kSeed);
  // Reseeding after the setup lines the shared generator up with the local one, so each coin's
  // start can be predicted exactly.
  Random::Global().Seed(kSeed);
  Random expected(kSeed);
  fx.Raise(Coins(45));
  fx.Frames(1);

  auto coins = fx.Named("CoinFX(Clone)", fx.coinLayer);
  ASSERT_EQ(coins.size(), 2u);
  for (GameObject* coin : coins) {
    // The upper bound is excluded, so x runs from -150 to 149. For y, -180 to 179 less 320 gives
    // -500 to -141. Swapping the two draws would shift the sequence and break the match.
    const float x = float(expected.Range(-150, 150));  // x is drawn before y
    const float y = float(expected.Range(-180, 180)) - 320.0f;
    EXPECT_EQ(coin->transform().localPosition, Vector3(x, y, 0.0f));
    EXPECT_GE(y, -500.0f);
    EXPECT_LE(y, -141.0f);
    EXPECT_LT(coin->transform().localScale.x, 0.2f);  // grows from nothing
    ExpectSameRotation(coin->transform().rotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  }

  // 17 frames after the handling one make 18, or 0.3 s, the end of the growth.
  fx.Seconds(0.3f - testing::kFrame);  // grown, not yet moving
  for (GameObject* coin : coins) ExpectNear(coin->transform().localScale, Vector3(1.0f));
  fx.Seconds(0.6f);  // arrived
  // The wallet sits at kCoinsTarget on the same layer, so a coin that reaches that local position
  // is at the wallet in world space too.
  for (GameObject* coin : coins) ExpectNear(coin->transform().position(), fx.wallet->transform().position());

  // 59 frames are reached here, one short of the 60 after which the coins are destroyed.
  fx.Seconds(0.1f - testing::kFrame);
  EXPECT_EQ(fx.Named("CoinFX(Clone)", fx.coinLayer).size(), 2u);
  fx.Frames(1);  // 1.0 s after the request
  EXPECT_TRUE(fx.Named("CoinFX(Clone)", fx.coinLayer).empty());
}

// Attached keeping the world rotation they were made with: none, whatever
// the layer's own turn and scale.
TEST(CoinsEffect, CoinsOnATurnedLayerKeepNoWorldRotation) {
  FxScene fx;
  fx.coinLayer->transform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
  fx.coinLayer->transform().localScale = Vector3(0.5f);
  fx.Raise(Coins(60));
  fx.Frames(1);
  auto coins = fx.Named("CoinFX(Clone)", fx.coinLayer);
  ASSERT_EQ(coins.size(), 3u);
  for (GameObject* coin : coins) {
    // With the layer turned by 30 degrees, a coin must carry the opposite local turn to show none
    // in the world.
    ExpectSameRotation(coin->transform().rotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    // The start spot is in the layer's own units: halving the layer's scale does not alter the
    // local range.
    EXPECT_GE(coin->transform().localPosition.x, -150.0f);
    EXPECT_LE(coin->transform().localPosition.x, 149.0f);
  }
  fx.Seconds(0.9f);
  // Read 55 frames after the request, when the coins have arrived but are not yet destroyed.
  for (GameObject* coin : coins) ExpectNear(coin->transform().localPosition, FXSystem::kCoinsTarget);
}

// --- Sparks -----------------------------------------------------------------

Ecs::FXEvent Sparks(FxScene& fx) {
  Ecs::FXEvent request = Request(FXType::Sparks);
  request.transform = fx.part->transform().ref();
  request.pos = fx.part->transform().position();
  request.timer = 1.0f;
  return request;
}

TEST(SparksEffect, SoundAndSparksOnThePartThenGone) {
  FxScene fx;
  fx.Raise(Sparks(fx));
  fx.Raise(Sparks(fx));  // overlapping sounds are fine
  fx.Frames(1);

  // Each request adds its own one-shot, so the second sound does not replace the first.
  ASSERT_EQ(fx.audio->oneShots().size(), 2u);
  EXPECT_EQ(fx.audio->oneShots()[0].clip, fx.tuningClip);
  EXPECT_FLOAT_EQ(fx.audio->oneShots()[0].volume, 1.0f);
  auto sparks = fx.Named("SparksFX(Clone)", fx.part);
  ASSERT_EQ(sparks.size(), 2u);
  for (GameObject* copy : sparks) {
    EXPECT_EQ(copy->transform().localPosition, Vector3(0.0f));
    // The template has scale 3 and the part scale 2; the copy gets a local scale of 1, so it
    // follows the part's size and drops the template's.
    EXPECT_EQ(copy->transform().localScale, Vector3(1.0f));
    ExpectNear(copy->transform().position(), fx.part->transform().position());
    // Keeps the template's world rotation when attached.
    ExpectSameRotation(copy->transform().rotation(), fx.sparksTemplate->transform().rotation());
  }
  EXPECT_EQ(fx.PendingRequests(), 0u);

  // Handling plus 64 frames is 65; the copies go at the 66th, 1.1 s after the request.
  fx.Seconds(1.1f - 2 * testing::kFrame);
  EXPECT_EQ(fx.Named("SparksFX(Clone)", fx.part).size(), 2u);
  fx.Frames(1);
  EXPECT_TRUE(fx.Named("SparksFX(Clone)", fx.part).empty());
}

// --- Requests ---------------------------------------------------------------

TEST(EffectRequests, EveryRequestIsDestroyedInTheStepThatHandlesItEvenWhenNothingShows) {
  FxScene fx;
  // 19 is below the 20 that one coin costs, so this is a known type that shows nothing; the next
  // two have types outside the known effects.
  fx.Raise(Coins(19));
  fx.Raise(Request(static_cast<FXType>(7)));
  fx.Raise(Request(static_cast<FXType>(-1)));
  EXPECT_EQ(fx.PendingRequests(), 3u);
  // Counted before the step, so an object left at the scene's root by an unknown type would be
  // noticed.
  const std::size_t rootsBefore = fx.scene().roots().size();
  fx.Frames(1);
  EXPECT_EQ(fx.PendingRequests(), 0u);
  EXPECT_EQ(fx.scene().roots().size(), rootsBefore);
  EXPECT_EQ(fx.engine().tweens().ActiveCount(), 0);
}

// A request whose transform is gone is dropped with an error line; the
// requests after it in the same step still run and nothing is retried.
TEST(EffectRequests, RequestWithDestroyedTransformIsDroppedAndTheRestStillRun) {
  const FXType types[] = {FXType::ButtonShake, FXType::Sparks};
  for (FXType type : types) {
    SCOPED_TRACE(int(type));
    FxScene fx;
    GameObject& gone = fx.scene().CreateObject("GonePart");
    Ecs::FXEvent bad = Request(type);
    // The reference is taken while the object lives; after the destruction and one frame it reads
    // as empty, which is the state the system has to detect.
    bad.transform = gone.transform().ref();
    bad.timer = 1.0f;
    fx.scene().Destroy(gone);
    fx.Frames(1);
    ASSERT_TRUE(bad.transform.IsEmpty());

    fx.Raise(bad);
    // A transform that was never set must be treated like a destroyed one.
    Ecs::FXEvent unset = Request(type);
    fx.Raise(unset);
    // Raised last, so its sound and sparks prove that the step went on past both bad requests.
    fx.Raise(Sparks(fx));
    log::Capture capture;
    fx.Frames(1);
    EXPECT_EQ(fx.PendingRequests(), 0u);
    // One error for the destroyed transform and one for the unset one.
    EXPECT_EQ(capture.CountAt(log::Level::Error), 2);
    EXPECT_TRUE(
        capture.Contains(type == FXType::Sparks ? "Sparks request skipped" : "ButtonShake request skipped"));
    EXPECT_TRUE(capture.Contains("transform is not set or has been destroyed"));
    EXPECT_EQ(fx.audio->oneShots().size(), 1u);  // only the good sparks
    EXPECT_EQ(fx.Named("SparksFX(Clone)", fx.part).size(), 1u);
    fx.Frames(1);
    // The count is unchanged after another frame, because a dropped request's entity is destroyed
    // and not tried again.
    EXPECT_EQ(capture.CountAt(log::Level::Error), 2);
  }
}

// A request the scene cannot carry out (here: no tuning clip for the sparks
// sound) is dropped with one error; the requests after it still run and it
// is not retried.
TEST(EffectRequests, RequestThatCannotBeCarriedOutIsDroppedAndTheRestStillRun) {
  FxScene fx;
  // Clears the clip on the converted components in the world, which the effect system reads;
  // conversion already happened in the scene's first frame.
  for (auto target : fx.world().Filter<Ecs::FXComponent>()) target.Get<Ecs::FXComponent>().tuningSoundFX.reset();
  fx.Raise(Sparks(fx));
  fx.Raise(Coins(40));
  log::Capture capture;
  fx.Frames(1);
  EXPECT_EQ(fx.PendingRequests(), 0u);
  EXPECT_EQ(fx.Named("CoinFX(Clone)", fx.coinLayer).size(), 2u);
  EXPECT_EQ(capture.CountAt(log::Level::Error), 1);
  // The message gives the type by its number, 4 for Sparks.
  EXPECT_TRUE(capture.Contains("effect request of type 4 dropped"));
  fx.Frames(1);
  EXPECT_EQ(capture.CountAt(log::Level::Error), 1);
}

// Every target carries the request out once.
TEST(EffectRequests, EachEffectTargetCarriesTheRequestOut) {
  FxScene fx(7, {}, /*targets=*/2);
  Ecs::FXEvent request = Request(FXType::AddMoney);
  request.count = 5;
  request.timer = 2.0f;
  fx.Raise(request);
  fx.Raise(Coins(40));
  fx.Frames(1);
  EXPECT_EQ(fx.Named("MoneyTextFX(Clone)", fx.target).size(), 1u);
  EXPECT_EQ(fx.Named("MoneyTextFX(Clone)", fx.scene().Find("FxTarget1")).size(), 1u);
  // Each of the two targets makes 40 / 20 = 2 coins, and both share one layer, so 4 gather there,
  // while each money text goes under its own target.
  EXPECT_EQ(fx.Named("CoinFX(Clone)", fx.coinLayer).size(), 4u);
}

// An earlier system of the schedule asks for fire; the effect shows in the
// same frame because the effect system runs last.
class FireOnRun : public IEcsSystem {
 public:
  void Run() override {
    // Raises a single request over the probe's life; otherwise every frame would add another fire
    // and the count below would depend on the number of frames.
    if (raised) return;
    raised = true;
    EcsEntity entity = world->NewEntity();
    Ecs::FXEvent& request = world->Get<Ecs::FXEvent>(entity);
    request.type = FXType::ChangeGear;
    request.pos = {0.0f, 1.0f, 0.0f};
    request.timer = 1.0f;
  }
  bool raised = false;
};

TEST(EffectRequests, RequestFromAnEarlierSystemIsCarriedOutInTheSameRun) {
  // Passed as a factory because the systems are held by unique_ptr and are made when the
  // controller builds its schedule.
  FxScene fx(7, [] {
    std::vector<ScheduledSystem> systems;
    systems.push_back({GameSystemId::AccelerationSystem, std::make_unique<FireOnRun>()});
    return systems;
  });
  // The probe already ran in the starting frame, and so did FXSystem after it.
  EXPECT_EQ(fx.PendingRequests(), 0u);
  // No Frames call is needed: the scene's constructor ran one frame, and the fire lasts longer
  // than that.
  EXPECT_EQ(fx.Named("FireFX(Clone)").size(), 1u);
}

}  // namespace
}  // namespace redline
