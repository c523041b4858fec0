/*
 * Checks the state that audio sources, animators, particle systems and virtual cameras keep about
 * what they were asked to do. One-shots and emitted particles pile up in their component until a
 * Take call hands them over and empties the record. Components made on the stack do for plain
 * bookkeeping; the tests on copying, activation, error texts and camera choice build objects in a
 * scene, because those results depend on the owning object.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/animator.h"
#include "engine/graphics/audio_source.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/virtual_camera.h"
#include "engine/scene/scene.h"

namespace redline {
namespace {

TEST(AudioSourceTest, OneShotsAreRecordedInOrderWithTheirVolume) {
  AudioSource source;
  source.volume = 0.5f;
  source.PlayOneShot({"tuning", 1.2f});
  source.PlayOneShot({"coin", 0.3f}, 0.5f);
  // The same clip again makes a new entry instead of merging with the first, so three are
  // recorded.
  source.PlayOneShot({"tuning", 1.2f});
  ASSERT_EQ(source.oneShots().size(), 3u);
  EXPECT_EQ(source.oneShots()[0].clip.name, "tuning");
  EXPECT_FLOAT_EQ(source.oneShots()[0].volume, 0.5f);
  EXPECT_EQ(source.oneShots()[1].clip.name, "coin");
  // The shot's own volume is multiplied by the source's: 0.5 * 0.5 = 0.25. The first shot passed
  // no volume and so got the source's 0.5 unchanged.
  EXPECT_FLOAT_EQ(source.oneShots()[1].volume, 0.25f);
  EXPECT_FALSE(source.isPlaying()) << "a one-shot does not start the source's own clip";

  const auto taken = source.TakeOneShots();
  EXPECT_EQ(taken.size(), 3u);
  EXPECT_TRUE(source.oneShots().empty());
}

TEST(AudioSourceTest, OneShotsNobodyTakesKeepOnlyTheLatest) {
  AudioSource source;
  // The pending list is capped, so a source that is never drained can't grow without end. Ten more
  // shots than the cap push out coin0 to coin9 and leave coin10 at the front.
  for (std::size_t i = 0; i < AudioSource::kMaxPendingOneShots + 10; ++i)
    source.PlayOneShot({"coin" + std::to_string(i), 0.1f});
  ASSERT_EQ(source.oneShots().size(), AudioSource::kMaxPendingOneShots);
  EXPECT_EQ(source.oneShots().front().clip.name, "coin10");
  EXPECT_EQ(source.oneShots().back().clip.name,
            "coin" + std::to_string(AudioSource::kMaxPendingOneShots + 9));
}

TEST(AudioSourceTest, PlayWithoutAClipNamesTheObject) {
  Scene scene;
  auto& source = scene.CreateObject("TuningSound").AddComponent<AudioSource>();
  try {
    // With no clip set, Play throws a std::logic_error whose text holds the object's name, so the
    // message leads to the object at fault. The same source plays once it has a clip.
    source.Play();
    FAIL() << "expected an error";
  } catch (const std::logic_error& error) {
    EXPECT_NE(std::string(error.what()).find("TuningSound"), std::string::npos) << error.what();
  }
  source.clip = AudioClip{"rev", 2.0f};
  source.Play();
  EXPECT_TRUE(source.isPlaying());
}

TEST(AudioSourceTest, InstantiatedCopyKeepsSettingsButStartsFresh) {
  Scene scene;
  GameObject& original = scene.CreateObject("Template");
  auto& source = original.AddComponent<AudioSource>();
  source.volume = 0.3f;
  source.PlayOneShot({"coin", 0.1f});
  GameObject& copy = scene.Instantiate(original);
  // The record of what was played belongs to the original only, or the backend would play it twice.
  EXPECT_FLOAT_EQ(copy.GetComponent<AudioSource>()->volume, 0.3f);
  EXPECT_TRUE(copy.GetComponent<AudioSource>()->oneShots().empty());
  EXPECT_EQ(source.oneShots().size(), 1u);
}

TEST(AnimatorTest, PlayAndBoolParameters) {
  Animator animator;
  EXPECT_FALSE(animator.GetBool("b_Standing"));
  animator.SetBool("b_Standing", true);
  animator.Play("2");
  // Playing the state the animator is already in still counts, so playCount tells a replay from a
  // single play even though currentState stays the same.
  animator.Play("2");
  EXPECT_TRUE(animator.GetBool("b_Standing"));
  EXPECT_EQ(animator.currentState(), "2");
  EXPECT_EQ(animator.playCount(), 2);
}

TEST(ParticleSystemTest, EmitAccumulatesUntilTakenAndRejectsNegativeCounts) {
  ParticleSystem particles;
  particles.Emit(3);
  particles.Emit(2);
  EXPECT_EQ(particles.TakePendingEmit(), 5);
  EXPECT_EQ(particles.pendingEmit(), 0);
  // A negative count throws instead of being subtracted from what is pending.
  EXPECT_THROW(particles.Emit(-1), std::invalid_argument);
}

// Effect copies are made from inactive templates and never told to play: a
// system set to play on awake starts when its copy first becomes active.
TEST(ParticleSystemTest, PlayOnAwakeStartsACopyWhenItBecomesActive) {
  Scene scene("particles");
  GameObject& templates = scene.CreateObject("Templates");
  templates.SetActive(false);
  GameObject& fire = templates.CreateChild("Fire");
  fire.AddComponent<ParticleSystem>().playOnAwake = true;
  GameObject& quiet = templates.CreateChild("Quiet");
  quiet.AddComponent<ParticleSystem>();
  EXPECT_FALSE(fire.GetComponent<ParticleSystem>()->isPlaying()) << "an inactive template stays stopped";

  // The copies come out active although their templates sit under an inactive parent. That
  // activation starts the playback, as no Play call is made here.
  GameObject& fireCopy = scene.Instantiate(fire);
  GameObject& quietCopy = scene.Instantiate(quiet);
  EXPECT_TRUE(fireCopy.GetComponent<ParticleSystem>()->isPlaying());
  EXPECT_EQ(fireCopy.GetComponent<ParticleSystem>()->playCount(), 1);
  EXPECT_FALSE(quietCopy.GetComponent<ParticleSystem>()->isPlaying());
  EXPECT_FALSE(fire.GetComponent<ParticleSystem>()->isPlaying());
}

TEST(VirtualCameraTest, LiveCameraIsTheActiveOneWithTheHighestPriority) {
  Scene scene;
  auto& garage = scene.CreateObject("GarageCamera").AddComponent<VirtualCamera>();
  auto& race = scene.CreateObject("RaceCamera").AddComponent<VirtualCamera>();
  auto& tuning = scene.CreateObject("TuningCamera").AddComponent<VirtualCamera>();
  // The other two cameras keep the same default priority, below 20, which the tie check further
  // down relies on.
  garage.priority = 20;
  EXPECT_EQ(LiveCamera(scene), &garage);
  garage.gameObject().SetActive(false);
  EXPECT_EQ(LiveCamera(scene), &tuning) << "equal priorities: the later one";
  tuning.gameObject().SetActive(false);
  EXPECT_EQ(LiveCamera(scene), &race);
  race.gameObject().SetActive(false);
  // With no active camera the result is null, so a caller has to be ready for that.
  EXPECT_EQ(LiveCamera(scene), nullptr);
}

}  // namespace
}  // namespace redline
