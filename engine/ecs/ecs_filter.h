#pragma once
// A filter lists the entities that carry every component of a set. The world
// keeps one per set and updates it as components come and go.
//
// Iterating (range-for) locks the filter: the set and Count() stay fixed until
// the outermost iteration over this filter ends, and additions and removals
// made meanwhile are applied then. So an iteration never visits an entity that
// entered during it, and never loses its place when an entity is destroyed or
// loses a component. An entity of the fixed set that was destroyed, or lost one
// of the filter's components, earlier in the same iteration is skipped rather
// than handed out, because its components no longer exist.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/ecs/ecs_entity.h"
#include "engine/ecs/ecs_entity_table.h"
#include "engine/ecs/ecs_pool.h"

namespace redline {

class EcsFilterIterator;
template <class... Inc>
class EcsFilterEntry;
template <class... Inc>
class EcsFilterIteratorOf;

class EcsFilterBase {
 public:
  virtual ~EcsFilterBase() = default;
  EcsFilterBase(const EcsFilterBase&) = delete;
  EcsFilterBase& operator=(const EcsFilterBase&) = delete;

  // During an iteration: the count fixed at its start.
  std::size_t Count() const { return dense_.size(); }
  // The i-th entity of the current set; throws std::out_of_range past Count().
  EcsEntity GetEntity(std::size_t i) const;
  bool IsIterating() const { return lockCount_ > 0; }

 protected:
  EcsFilterBase(const EcsEntityTable& entities, std::vector<const IEcsPool*> pools)
      : entities_(entities), pools_(std::move(pools)) {}

  // Whether the entity carries every component of the filter.
  bool Matches(std::uint32_t entityIndex) const {
    for (const IEcsPool* pool : pools_)
      if (!pool->Has(entityIndex)) return false;
    return true;
  }
  // Called by the world after a component of one of this filter's types was added to or removed
  // from a live entity.
  void OnComponentAdded(std::uint32_t entityIndex) {
    if (IsLocked()) [[unlikely]] {
      NoteChange(entityIndex);
    } else if (!Contains(entityIndex) && Matches(entityIndex)) {
      AppendEntity(entityIndex);
    }
  }
  void OnComponentRemoved(std::uint32_t entityIndex) {
    if (IsLocked()) [[unlikely]] {
      NoteChange(entityIndex);
    } else if (Contains(entityIndex)) {
      RemoveEntity(entityIndex);
    }
  }

  // Throws unless entry i exists and may be handed out (see the header comment).
  void CheckUsable(std::size_t i) const {
    if (i >= dense_.size() || !IsVisitable(i)) [[unlikely]]
      ThrowUnusable(i);
  }
  bool IsLocked() const { return lockCount_ > 0; }
  bool Contains(std::uint32_t entityIndex) const {
    return entityIndex < sparse_.size() && (sparse_[entityIndex] & ~kTouched) != 0;
  }
  // While locked: records that the membership of this entity index may have
  // changed, and marks its entry (if it has one) so that only that entry takes
  // the slow path for the rest of the iteration.
  void NoteChange(std::uint32_t entityIndex) {
    pending_.push_back(entityIndex);
    // Marked once: an entity touched again (add, then remove, ...) is looked at once.
    if (!Contains(entityIndex) || (sparse_[entityIndex] & kTouched) != 0) return;
    sparse_[entityIndex] |= kTouched;
    // And by position, which a sweep reads in order with no lookup by entity.
    const std::size_t words = (dense_.size() + kBitsPerWord - 1) / kBitsPerWord;
    if (touchedBits_.size() < words) touchedBits_.resize(words, 0);
    const std::size_t position = (sparse_[entityIndex] & ~kTouched) - 1;
    touchedBits_[position / kBitsPerWord] |= std::uint64_t{1} << (position % kBitsPerWord);
    // The entity is still alive here (its first change is still going on), so this is the
    // generation the entry had when the iteration started.
    if (touchedGenerations_.size() < dense_.size()) touchedGenerations_.resize(dense_.size());
    touchedGenerations_[position] = entities_.GenerationAt(entityIndex);
    anyTouched_ = true;
    ++changes_;
  }
  // The entity of entry i as it was when the iteration started (the entity now, unlocked).
  EcsEntity EntityAt(std::size_t i) const {
    const std::uint32_t index = dense_[i];
    return {index, IsTouched(i) ? touchedGenerations_[i] : entities_.GenerationAt(index)};
  }
  // Whether entry i may have changed since the iteration started.
  bool IsTouched(std::size_t i) const {
    return anyTouched_ && ((touchedBits_[i / kBitsPerWord] >> (i % kBitsPerWord)) & 1) != 0;
  }
  // The first touched position in [from, end), looking at most kCleanRunScan entries ahead (so a
  // sweep that touches every entry stays linear); returns where the look stopped if none is.
  std::size_t CleanRunEnd(std::size_t from, std::size_t end) const {
    if (!anyTouched_) return end;
    const std::size_t limit = std::min(end, from + kCleanRunScan);
    for (std::size_t p = from; p < limit; p = (p / kBitsPerWord + 1) * kBitsPerWord) {
      const std::uint64_t word = touchedBits_[p / kBitsPerWord] >> (p % kBitsPerWord);
      if (word != 0) return std::min(limit, p + static_cast<std::size_t>(std::countr_zero(word)));
    }
    return limit;
  }
  void AppendEntity(std::uint32_t entityIndex) {
    ++changes_;
    if (entityIndex >= sparse_.size()) sparse_.resize(entityIndex + 1, 0);
    dense_.push_back(entityIndex);
    sparse_[entityIndex] = static_cast<std::uint32_t>(dense_.size());
  }
  // Swap-remove; returns the position that the last entry moved into.
  std::size_t RemoveEntity(std::uint32_t entityIndex) {
    ++changes_;
    const std::uint32_t position = sparse_[entityIndex] - 1;
    const std::uint32_t last = dense_.back();
    dense_[position] = last;
    sparse_[last] = position + 1;
    dense_.pop_back();
    sparse_[entityIndex] = 0;
    return position;
  }

  const EcsEntityTable& entities_;
  std::vector<const IEcsPool*> pools_;  // the filter's component types, in the order listed
  // The entity indices of the entries. Their generations are the world's: an entry goes as
  // soon as its entity does, except while locked, when a touched entry keeps the generation
  // it had at its first change in touchedGenerations_.
  std::vector<std::uint32_t> dense_;
  // entity index -> position in dense_ + 1; 0 means absent. While locked, kTouched
  // is set on top for a touched entry (entries move only unlocked, so
  // positions hold meanwhile).
  std::vector<std::uint32_t> sparse_;
  static constexpr std::uint32_t kTouched = 0x8000'0000u;
  // By position in dense_, a bit each: the entries touched while locked.
  static constexpr std::size_t kBitsPerWord = 64;
  static constexpr std::size_t kCleanRunScan = 4 * kBitsPerWord;
  std::vector<std::uint64_t> touchedBits_;
  std::vector<std::uint32_t> touchedGenerations_;  // by position, for touched entries only
  bool anyTouched_ = false;
  // Counts entry marks and entry moves: an iterator or entry that saw the same count knows
  // its clean run still holds, without looking at the marks again.
  std::uint64_t changes_ = 0;
  static constexpr std::uint64_t kNeverSeen = std::numeric_limits<std::uint64_t>::max();
  // Entity indices whose membership may have changed while locked.
  std::vector<std::uint32_t> pending_;

 private:
  friend class EcsWorld;
  friend class EcsFilterIterator;
  template <class... Inc>
  friend class EcsFilterEntry;
  template <class... Inc>
  friend class EcsFilterIteratorOf;

  // Fills the filter from scratch; used once, when the world creates it.
  void Populate();
  [[noreturn]] void ThrowUnusable(std::size_t i) const;
  void Lock() { ++lockCount_; }
  void Unlock();
  // Brings the entry of one entity index in line with the world.
  void Reconcile(std::uint32_t entityIndex);
  bool IsVisitable(std::size_t i) const {
    // Nothing changed for this entry since the iteration started, so it is still current.
    if (!IsTouched(i)) [[likely]]
      return true;
    return entities_.IsAlive(EntityAt(i)) && Matches(dense_[i]);
  }

  int lockCount_ = 0;
};

struct EcsFilterSentinel {};

// Move-only: it holds the filter's lock for as long as it lives.
class EcsFilterIterator {
 public:
  explicit EcsFilterIterator(EcsFilterBase& filter) : filter_(&filter), end_(filter.dense_.size()) {
    filter_->Lock();
    Settle();
  }
  ~EcsFilterIterator() {
    if (filter_ != nullptr) filter_->Unlock();
  }
  EcsFilterIterator(EcsFilterIterator&& other) noexcept
      : filter_(std::exchange(other.filter_, nullptr)),
        position_(other.position_),
        end_(other.end_),
        cleanUntil_(other.cleanUntil_),
        seenChanges_(other.seenChanges_) {}
  EcsFilterIterator& operator=(EcsFilterIterator&&) = delete;
  EcsFilterIterator(const EcsFilterIterator&) = delete;
  EcsFilterIterator& operator=(const EcsFilterIterator&) = delete;

  EcsEntity operator*() const { return filter_->EntityAt(position_); }
  EcsFilterIterator& operator++() {
    ++position_;
    // Inside a clean run nothing needs looking at, touched entries elsewhere or not.
    if (position_ >= cleanUntil_ || filter_->changes_ != seenChanges_) [[unlikely]]
      Settle();
    return *this;
  }
  // Position in the fixed set, usable with EcsFilter::Get<T>(i).
  std::size_t Index() const { return position_; }
  friend bool operator==(const EcsFilterIterator& it, EcsFilterSentinel) { return it.position_ >= it.end_; }

 protected:
  // The filter's change count at which the current entry was found untouched, or kNeverSeen
  // when it was touched and must be checked again before its components are read.
  std::uint64_t CheckedAt() const {
    return position_ < cleanUntil_ ? seenChanges_ : EcsFilterBase::kNeverSeen;
  }

 private:
  // Moves to the first visitable position from here and works out how far the run of
  // untouched entries from there goes.
  void Settle() {
    const Run run = FindRun(*filter_, position_, end_);
    position_ = run.position;
    cleanUntil_ = run.cleanUntil;
    seenChanges_ = run.seenChanges;
  }
  struct Run {
    std::size_t position;
    std::size_t cleanUntil;
    std::uint64_t seenChanges;
  };
  // Out of line and by value, so the iterator's state stays in registers in the sweep.
  static Run FindRun(const EcsFilterBase& filter, std::size_t position, std::size_t end);

  EcsFilterBase* filter_;
  std::size_t position_ = 0;
  std::size_t end_;
  // Positions [position_, cleanUntil_) were untouched when the filter's count was seenChanges_.
  std::size_t cleanUntil_ = 0;
  std::uint64_t seenChanges_ = 0;
};

namespace ecs_detail {
template <class T, class... Rest>
constexpr bool kIsOneOf = (std::is_same_v<T, Rest> || ...);

template <class... Ts>
struct AllDistinct : std::true_type {};
template <class T, class... Rest>
struct AllDistinct<T, Rest...> : std::bool_constant<!kIsOneOf<T, Rest...> && AllDistinct<Rest...>::value> {};
}  // namespace ecs_detail

template <class... Inc>
class EcsFilter;

// What range-for over an EcsFilter yields: the entity (it converts to
// EcsEntity) and its components straight from the filter's pools, which is
// several times faster than looking them up in the world:
//   for (auto entry : filter) entry.Get<Position>().x += entry.Get<Velocity>().x;
template <class... Inc>
class EcsFilterEntry {
 public:
  // Entries stay put until the iteration ends, so the entity is read only when asked for.
  operator EcsEntity() const { return entity(); }
  EcsEntity entity() const {
    // Untouched since the iterator found it: the entity is its slot's.
    if (filter_->changes_ == checkedAt_) [[likely]] {
      const std::uint32_t index = filter_->dense_[index_];
      return {index, filter_->entities_.GenerationAt(index)};
    }
    return filter_->EntityAt(index_);
  }
  std::size_t index() const { return index_; }
  template <class T>
  T& Get() const {
    // No entry was marked or moved since the iterator found this one untouched, so the
    // entity still carries all of Inc.
    if (filter_->changes_ == checkedAt_) [[likely]]
      return filter_->template PoolOf<T>().At(filter_->dense_[index_]);
    return filter_->template Get<T>(index_);
  }

 private:
  friend class EcsFilterIteratorOf<Inc...>;
  EcsFilterEntry(EcsFilter<Inc...>& filter, std::size_t index, std::uint64_t checkedAt)
      : filter_(&filter), index_(index), checkedAt_(checkedAt) {}

  EcsFilter<Inc...>* filter_;
  std::size_t index_;
  // The filter's change count at which this entry was found untouched (kNeverSeen: touched).
  std::uint64_t checkedAt_;
};

template <class... Inc>
class EcsFilterIteratorOf : public EcsFilterIterator {
 public:
  explicit EcsFilterIteratorOf(EcsFilter<Inc...>& filter) : EcsFilterIterator(filter), filter_(&filter) {}
  EcsFilterEntry<Inc...> operator*() const {
    return EcsFilterEntry<Inc...>(*filter_, Index(), CheckedAt());
  }

 private:
  EcsFilter<Inc...>* filter_;
};

template <class... Inc>
class EcsFilter final : public EcsFilterBase {
  static_assert(sizeof...(Inc) > 0, "an EcsFilter needs at least one component type");
  static_assert(ecs_detail::AllDistinct<Inc...>::value, "an EcsFilter lists each component type once");

 public:
  EcsFilterIteratorOf<Inc...> begin() { return EcsFilterIteratorOf<Inc...>(*this); }
  EcsFilterSentinel end() { return {}; }

  // Component T (one of Inc) of the i-th entity of the current set. Throws
  // std::out_of_range past Count(), std::logic_error for an entry that is
  // skipped in the running iteration.
  template <class T>
  T& Get(std::size_t i) {
    static_assert(ecs_detail::kIsOneOf<T, Inc...>,
                  "EcsFilter::Get<T>: T is not one of the filter's components");
    // An untouched entry still carries all of Inc; a touched one is checked first.
    if (i >= dense_.size() || IsTouched(i)) [[unlikely]]
      CheckUsable(i);
    return PoolOf<T>().At(dense_[i]);
  }

 private:
  friend class EcsWorld;
  friend class EcsFilterEntry<Inc...>;
  friend class EcsFilterIteratorOf<Inc...>;
  EcsFilter(const EcsEntityTable& entities, EcsPool<Inc>*... pools)
      : EcsFilterBase(entities, {pools...}), typedPools_(pools...) {}

  template <class T>
  EcsPool<T>& PoolOf() const {
    return *std::get<EcsPool<T>*>(typedPools_);
  }

  std::tuple<EcsPool<Inc>*...> typedPools_;
};

}  // namespace redline
