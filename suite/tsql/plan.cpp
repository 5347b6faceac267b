/*
 * Keeps plans by statement shape, several to a shape, and tells whether a value still meets what a
 * pin requires of it.
 */
#include "suite/tsql/plan.h"

#include "suite/tsql/collation.h"

namespace tsql {
namespace {

constexpr std::size_t kMostPlans = 3000;
constexpr std::size_t kMostPlansOfAShape = 32;

}  // namespace

bool Pin::Holds(const TypedValue& other) const {
  if (other.type.kind != seen.type.kind) return false;
  switch (on) {
    case On::Kind:
      return true;
    case On::Type:
      return other.type == seen.type;
    case On::Value:
      return other.type == seen.type && other.value == seen.value;
    case On::LikePrefix:
      break;
  }
  // The prefixes need not be equal, only both empty or both non-empty.
  return LikePrefix(other.value.bytes).empty() == LikePrefix(seen.value.bytes).empty();
}

std::shared_ptr<const Plan> PlanCache::Find(const StatementShape& shape,
                                            const std::function<bool(const Plan&)>& fits) const {
  const auto found = plans_.find(shape);
  if (found == plans_.end()) return nullptr;
  // Newest first, so the latest fitting plan wins.
  for (std::size_t i = found->second.size(); i-- > 0;) {
    if (fits(*found->second[i])) return found->second[i];
  }
  return nullptr;
}

void PlanCache::Add(const StatementShape& shape, std::shared_ptr<const Plan> plan) {
  // Done before the lookup, which would otherwise leave `found` pointing into a cleared map.
  if (size_ >= kMostPlans) Clear();
  auto found = plans_.find(shape);
  if (found == plans_.end())
    found = plans_.emplace(shape.text, std::vector<std::shared_ptr<const Plan>>()).first;
  auto& plans = found->second;
  if (plans.size() < kMostPlansOfAShape) {
    ++size_;
  } else {
    // A full shape drops its oldest plan for the new one, so `size_` stays as it was.
    plans.erase(plans.begin());
  }
  plans.push_back(std::move(plan));
}

}  // namespace tsql
