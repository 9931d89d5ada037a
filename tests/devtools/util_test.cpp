// The list shuffle: short lists come back as they were, and every order of a longer list comes
// out equally often (a chi-square test over a fixed seed).
#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "devtools/util.h"
#include "platform/random.h"

namespace gd::devtools {
namespace {

using List = std::vector<std::string>;

TEST(ListRandom, ShortListsComeBackUnchanged) {
  Random random(7);
  for (List list : {List{}, List{"only"}}) {
    const List before = list;
    List& out = Util::ListRandom(list, random);
    EXPECT_EQ(&out, &list);
    EXPECT_EQ(list, before);
  }
}

// Chi-square of the counts of every order against equal counts.
double chiSquare(const std::map<List, int>& counts, int orders, int draws) {
  const double expected = static_cast<double>(draws) / orders;
  double sum = 0;
  for (const auto& entry : counts) {
    const double d = entry.second - expected;
    sum += d * d / expected;
  }
  // Orders never seen count too.
  sum += (orders - static_cast<int>(counts.size())) * expected;
  return sum;
}

struct Case {
  int n;
  double limit;  // chi-square at p = 0.001 for n! - 1 degrees of freedom
};

class Uniform : public ::testing::TestWithParam<Case> {};

TEST_P(Uniform, EveryOrderEquallyLikely) {
  const Case c = GetParam();
  List start;
  for (int i = 0; i < c.n; ++i) start.push_back(std::string(1, static_cast<char>('a' + i)));
  int orders = 1;
  for (int i = 2; i <= c.n; ++i) orders *= i;
  const int draws = orders * 2000;
  Random random(12345);
  std::map<List, int> counts;
  for (int i = 0; i < draws; ++i) {
    List list = start;
    Util::ListRandom(list, random);
    ASSERT_TRUE(std::is_permutation(list.begin(), list.end(), start.begin()));
    ++counts[list];
  }
  EXPECT_EQ(static_cast<int>(counts.size()), orders);
  EXPECT_LT(chiSquare(counts, orders, draws), c.limit);
}

INSTANTIATE_TEST_SUITE_P(ListRandom, Uniform,
                         ::testing::Values(Case{2, 10.83}, Case{3, 20.52}, Case{4, 49.73}),
                         [](const auto& p) { return "Length" + std::to_string(p.param.n); });

}  // namespace
}  // namespace gd::devtools
