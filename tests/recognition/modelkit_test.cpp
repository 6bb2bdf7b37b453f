// modelkit: densities, log-sum, mixture evaluation, k-means and the two
// tagged text files.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "hostStub.h"
#include "modelkit.h"
#include "privateFolder.h"
#include "sameBits.h"
#include "simdTargets.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The tolerance scales with the expected value, so an expected 0 would demand exact equality. The
// expected value comes first, the reverse of EXPECT_NEAR below.
void expectRel(double expected, double actual, double tol = 1e-12) {
  EXPECT_NEAR(actual, expected, tol * std::fabs(expected)) << "expected " << expected;
}

// ---------------------------------------------------------------------------
// Densities
// ---------------------------------------------------------------------------

// Reference values computed independently (closed forms in double precision).
TEST(Density, SharedAndDiagonalAgreeWithClosedForms) {
  const double zero[] = {0.0}, one[] = {1.0};
  expectRel(0.3989422804014327, gaussian01(zero, 1, zero, one));  // 1/sqrt(2 pi)

  // The squared distance from the origin is 1 + 4 = 5 and the single variance 2 serves both
  // dimensions, so the exponent is -5 / (2 * 2) = -1.25.
  const double x[] = {1.0, 2.0}, origin[] = {0.0, 0.0}, two[] = {2.0};
  // (2 pi 2)^-1 exp(-5/4)
  expectRel(0.022799327319919294, gaussian01(x, 2, origin, two));
  // The same density as a logarithm: -log(4 pi) - 1.25 = -3.781. The last argument 0.0 asks the
  // function to work out the constant itself.
  expectRel(-3.7810242469692907, gaussian01Log(x, 2, origin, two, 0.0));

  // Each dimension has its own variance: 1 / (2 * 2) = 0.25 and (2 - 1)^2 / (2 * 0.5) = 1 add up
  // to 1.25, and the product of the variances is 1.
  const double mean[] = {0.0, 1.0}, v[] = {2.0, 0.5};
  // exp(-(1/4 + 1)) / (2 pi) / sqrt(2 * 0.5)
  expectRel(0.04559865463983859, gaussian02(x, 2, mean, v));
  expectRel(std::log(0.04559865463983859), gaussian02Log(x, 2, mean, v, 0.0));
}

// With one dimension a shared variance and a per-dimension variance are the same thing, so all
// four functions must describe one density.
TEST(Density, OneDimensionFormsAgree) {
  const double x[] = {0.7}, m[] = {-0.4}, v[] = {1.9};
  const double a = gaussian01(x, 1, m, v), b = gaussian02(x, 1, m, v);
  expectRel(a, b);
  expectRel(std::log(a), gaussian01Log(x, 1, m, v, 0.0));
  expectRel(std::log(a), gaussian02Log(x, 1, m, v, 0.0));
}

// The last argument is the log constant c, and the result is -0.5 * (c + s / v) with s the squared
// distance. Only a c equal to zero is replaced by a computed constant.
TEST(Density, LogConstantZeroMeansComputeOtherwiseUsedAsGiven) {
  const double x[] = {1.0, 2.0}, m[] = {0.0, 0.0}, v[] = {2.0, 2.0};
  const double computed = gaussian01Log(x, 2, m, v, 0.0);
  // -0.0 compares equal to 0.0 and must also trigger the computation; a test on the bits would
  // treat the two differently.
  EXPECT_EQ(computed, gaussian01Log(x, 2, m, v, -0.0));
  EXPECT_EQ(gaussian02Log(x, 2, m, v, 0.0), gaussian02Log(x, 2, m, v, -0.0));
  // s / v = 5 / 2 for both forms.
  EXPECT_DOUBLE_EQ(-0.5 * (3.0 + 2.5), gaussian01Log(x, 2, m, v, 3.0));
  // A negative constant is a legitimate value and not a request to compute: -0.5 * (-1 + 2.5) =
  // -0.75.
  EXPECT_DOUBLE_EQ(-0.5 * (-1.0 + 2.5), gaussian02Log(x, 2, m, v, -1.0));
  // NaN is not equal to zero, so it is used as given and must show up in the result.
  EXPECT_TRUE(std::isnan(gaussian01Log(x, 2, m, v, kNaN)));
  EXPECT_TRUE(std::isnan(gaussian02Log(x, 2, m, v, kNaN)));
}

// ---------------------------------------------------------------------------
// Log-sum
// ---------------------------------------------------------------------------

TEST(MixLogSum, Cases) {
  // The values are logarithms and the expected result is the log of the sum of their exponentials.
  // exp(1000) overflows a double and exp(-1000) underflows to 0, so summing the plain exponentials
  // would fail those rows.
  struct Case {
    std::vector<double> values;
    double expected;
    const char* why;
  } cases[] = {
      {{0.3}, 0.3, "one value is returned unchanged"},
      {{0.0, 0.0}, std::log(2.0), "two equal terms"},
      {{1000.0, 1000.0}, 1000.0 + std::log(2.0), "large terms do not overflow"},
      {{-1000.0, -1000.0, -1000.0}, -1000.0 + std::log(3.0), "small terms do not underflow"},
      {{-kInf, 1.5}, 1.5, "a zero-weight term adds nothing"},
      {{2.0, -kInf}, 2.0, "a zero-weight term adds nothing, either order"},
      {{}, -kInf, "the log of an empty sum"},
      {{-kInf, -kInf}, -kInf, "the log of a sum of zeros"},
      {{kInf, kInf}, kInf, "two infinite terms"},
      {{kInf, 3.0}, kInf, "one infinite term"},
  };
  for (const Case& c : cases) {
    const double got = mixLogSum(c.values.data(), static_cast<int>(c.values.size()));
    // The difference of two equal infinities is NaN, which no tolerance accepts, so infinite
    // results are compared directly. For finite ones the tolerance is relative above 1 and
    // absolute below it.
    if (std::isinf(c.expected))
      EXPECT_EQ(c.expected, got) << c.why;
    else
      EXPECT_NEAR(c.expected, got, 1e-12 * std::max(1.0, std::fabs(c.expected))) << c.why;
  }
  // The NaN stands between ordinary values because comparisons with NaN are false, and a search
  // for the largest term could pass over it.
  const double withNaN[] = {1.0, kNaN, 2.0};
  EXPECT_TRUE(std::isnan(mixLogSum(withNaN, 3)));
}

// ---------------------------------------------------------------------------
// Mixture evaluation
// ---------------------------------------------------------------------------

struct SmallModel {
  // Means are stored mixture by mixture: the first is centred at (0, 0), the second at (3, 1). The
  // covariance vector holds one variance per mixture.
  std::vector<double> mean{0.0, 0.0, 3.0, 1.0};  // two mixtures of dim 2
  std::vector<double> covariance{1.0, 0.5};
  std::vector<double> weight{0.25, 0.75};
  std::vector<double> gConst{123.0, 456.0};  // never read by the evaluation
  // The braces zero the fields the constructor does not set. That leaves diagVariance null, which
  // selects the evaluation with one variance per mixture.
  GMMPARAM model{};
  // The model only borrows the storage of the vectors above. A copy of this struct would still
  // point into the original, and a vector that reallocates needs its pointer set again. The arrays
  // are not for gmmFree.
  SmallModel() {
    model.gmmType = 1;
    model.dim = 2;
    model.mixNum = 2;
    model.mean = mean.data();
    model.covariance = covariance.data();
    model.weight = weight.data();
    model.gConst = gConst.data();
  }
};

TEST(GmmEval, OneVariancePerMixtureMatchesDirectSum) {
  SmallModel m;
  m.model.gmmType = 2;  // the type does not change the one-variance evaluation
  const double data[] = {0.5, -0.2, 2.0, 1.0, -3.0, 4.0};
  // mixProb holds the densities point by point, so mixture k of point i is at k + 2 * i.
  double logProb[3], mixProb[6];
  gmmEval(data, 2, 3, m.model, logProb, mixProb);
  for (int i = 0; i < 3; i++) {
    double total = 0.0;
    for (int k = 0; k < 2; k++) {
      const double* c = &m.mean[2 * k];
      const double v = m.covariance[k];
      const double dx = data[2 * i] - c[0], dy = data[2 * i + 1] - c[1];
      // In two dimensions the factor (2 pi v)^(2/2) is just 2 pi v. For the first point and
      // mixture, 0.25 + 0.04 = 0.29 gives exp(-0.145) / (2 pi), about 0.138.
      const double density = std::exp(-(dx * dx + dy * dy) / (2 * v)) / (2 * M_PI * v);
      expectRel(density, mixProb[k + 2 * i]);
      // The weight enters only here: mixProb must hold the plain density, while logProb is the log
      // of the weighted sum.
      total += m.weight[k] * density;
    }
    expectRel(std::log(total), logProb[i]);
  }
  // Without the densities: the same log likelihoods, bit for bit.
  double alone[3];
  gmmEval(data, 2, 3, m.model, alone, nullptr);
  // memcmp compares bits, so leaving out the densities may not change even the rounding of the log
  // likelihoods.
  EXPECT_EQ(0, std::memcmp(alone, logProb, sizeof alone));
}

TEST(GmmEval, PerDimensionVariancesWhenGiven) {
  SmallModel m;
  std::vector<double> diag{1.0, 4.0, 0.5, 0.25};
  // Setting this pointer is enough to switch to per-dimension variances; gmmType stays 1 and the
  // covariance array stays in place. The values run mixture by mixture: (1, 4), then (0.5, 0.25).
  m.model.diagVariance = diag.data();
  const double data[] = {0.5, -0.2, 2.0, 1.0};
  double logProb[2], mixProb[4];
  gmmEval(data, 2, 2, m.model, logProb, mixProb);
  for (int i = 0; i < 2; i++) {
    double total = 0.0;
    for (int k = 0; k < 2; k++) {
      const double* c = &m.mean[2 * k];
      const double* v = &diag[2 * k];
      const double dx = data[2 * i] - c[0], dy = data[2 * i + 1] - c[1];
      // The two exponents use separate variances, and the normalising factor takes the square root
      // of their product: for the first mixture sqrt(1 * 4) = 2.
      const double density = std::exp(-dx * dx / (2 * v[0]) - dy * dy / (2 * v[1])) /
                             (2 * M_PI * std::sqrt(v[0] * v[1]));
      expectRel(density, mixProb[k + 2 * i]);
      total += m.weight[k] * density;
    }
    expectRel(std::log(total), logProb[i]);
  }
}

TEST(GmmEval, NoDataWritesNothing) {
  SmallModel m;
  // The marks would be overwritten by any stray write. With a count of 0 the data pointer may be
  // null.
  double logProb[1] = {7.0}, mixProb[2] = {8.0, 9.0};
  gmmEval(nullptr, 2, 0, m.model, logProb, mixProb);
  EXPECT_EQ(7.0, logProb[0]);
  EXPECT_EQ(8.0, mixProb[0]);
}

// ---------------------------------------------------------------------------
// k-means
// ---------------------------------------------------------------------------

TEST(Kmeans, TieJoinsLowerNumberedCentre) {
  // The smallest value 1.0 stands at indices 1 and 2. The first index is returned and the value
  // itself comes back through the pointer.
  const double work[] = {2.0, 1.0, 1.0, 3.0};
  double m = 0.0;
  EXPECT_EQ(1, findVecMin(work, 4, &m));
  EXPECT_EQ(1.0, m);

  // The point 1 is at squared distance 1 from both centres, 0 and 2, so the tie rule of findVecMin
  // must also hold inside the pass.
  const double data[] = {1.0};
  double center[] = {0.0, 2.0};
  int member[1], count[2];
  double w[2];
  updateVqCenter(data, 1, 1, center, 2, member, w, count);
  EXPECT_EQ(0, member[0]);
}

// The distortion is measured against the centres as passed in: 2 + 2 for the first pair and 2 + (1
// + 9) for the second, 16 in all. The centres then move to (1, 0) and (11, 12).
TEST(Kmeans, PassMovesCentresToMeansAndReturnsDistortionBefore) {
  const double data[] = {0.0, 0.0, 2.0, 0.0, 10.0, 10.0, 12.0, 14.0};  // 4 vectors, dim 2
  double center[] = {1.0, 1.0, 11.0, 11.0};
  int member[4], count[2];
  double w[2];
  const double d = updateVqCenter(data, 2, 4, center, 2, member, w, count);
  EXPECT_DOUBLE_EQ(2.0 + 2.0 + 2.0 + 10.0, d);
  EXPECT_EQ((std::vector<int>{0, 0, 1, 1}), std::vector<int>(member, member + 4));
  EXPECT_EQ((std::vector<double>{1.0, 0.0, 11.0, 12.0}), std::vector<double>(center, center + 4));
  EXPECT_EQ(2, count[0]);
  EXPECT_EQ(2, count[1]);
}

// A centre that gets no member keeps its place; a zero centre would pull
// the vector at the origin away from its cluster in the next pass.
TEST(Kmeans, CentreWithoutMembersStaysWhereItWas) {
  const double data[] = {0.0, 1.0, 10.0, 11.0};
  double center[] = {0.5, 10.5, 50.0};
  int member[4], count[3];
  double w[3], distortion[10];
  // Every point lies 0.5 from its centre, so both passes give 4 * 0.25 = 1. The second equals the
  // first, which ends the loop after 2 of the 10 allowed passes.
  const int passes = vqKmeans(data, 1, 4, center, 3, member, w, count, distortion, 10, 0);
  EXPECT_EQ(2, passes);
  EXPECT_EQ(50.0, center[2]);
  EXPECT_EQ(0, count[2]);
  EXPECT_EQ((std::vector<int>{0, 0, 1, 1}), std::vector<int>(member, member + 4));
  EXPECT_EQ(1.0, distortion[0]);
  EXPECT_EQ(1.0, distortion[1]);
}

// The pass as a plain loop over squaredDistance: the oracle of the SIMD pass.
double plainVqPass(const double* data, int dim, int dataNum, double* center, int centerNum,
                   int* member, int* count) {
  // As a size_t the step makes the offsets below be computed in size_t, so large products do not
  // overflow an int.
  const size_t step = static_cast<size_t>(dim);
  std::vector<double> work(centerNum);
  double distortion = 0.0;
  for (int i = 0; i < dataNum; i++) {
    for (int k = 0; k < centerNum; k++)
      work[k] = squaredDistance(data + step * i, center + step * k, dim);
    double m;
    // Ties go to the lower index here too, and the distance to the chosen centre is added in data
    // order. Both matter for a match to the last bit.
    member[i] = findVecMin(work.data(), centerNum, &m);
    distortion += m;
  }
  for (int k = 0; k < centerNum; k++) count[k] = 0;
  for (int i = 0; i < dataNum; i++) count[member[i]]++;
  // Only centres that gained members are cleared for summing; the others keep their coordinates,
  // and the division below skips them as well, which avoids dividing by 0.
  for (int k = 0; k < centerNum; k++)
    if (count[k] > 0) std::fill(center + step * k, center + step * (k + 1), 0.0);
  // The sums run over the vectors in order. Floating-point addition depends on order, so another
  // order could give other last bits.
  for (int i = 0; i < dataNum; i++)
    for (size_t j = 0; j < step; j++) center[step * member[i] + j] += data[step * i + j];
  for (int k = 0; k < centerNum; k++)
    if (count[k] > 0)
      for (size_t j = 0; j < step; j++) center[step * k + j] /= count[k];
  // This is the distortion before the centres moved, as updateVqCenter returns it.
  return distortion;
}

// Each squared distance of the SIMD routine equals squaredDistance bit for
// bit under every target: a fused multiply-add or another summation order
// would change the last bits of some of them.
TEST(Kmeans, CenterDistancesEqualSquaredDistanceUnderEverySimdTarget) {
  // The fixed seed gives every run the same numbers, so a mismatch under one target can be
  // repeated.
  std::mt19937 rng(23);
  std::uniform_real_distribution<double> u(-1, 1);
  for (int dim : {0, 1, 2, 7, 39})
    for (int centerNum : {1, 2, 3, 5, 8, 9, 16, 17, 31, 64, 67})
      for (int vecNum : {1, 2, 3}) {
        std::vector<double> vec(static_cast<size_t>(dim) * vecNum), center(dim * centerNum);
        for (double& x : vec) x = u(rng);
        for (double& x : center) x = u(rng);
        // centerDistances takes the centres one dimension after the other, each row holding that
        // coordinate of all centres. With dim 2 and 3 centres, the second coordinate of centre 1
        // moves from index 3 to 1 * 3 + 1 = 4.
        std::vector<double> byDim(center.size()), want(vecNum * centerNum);
        for (int k = 0; k < centerNum; k++)
          for (int j = 0; j < dim; j++) byDim[j * centerNum + k] = center[k * dim + j];
        for (int v = 0; v < vecNum; v++)
          for (int k = 0; k < centerNum; k++)
            want[v * centerNum + k] =
                squaredDistance(vec.data() + v * dim, center.data() + k * dim, dim);
        forEachSimdTarget([&](const std::string& target) {
          // A squared distance is not negative, so an element still at -1 was not written.
          std::vector<double> got(want.size(), -1.0);
          centerDistances(vec.data(), vecNum, dim, byDim.data(), centerNum, got.data());
          EXPECT_TRUE(sameDoubles(want, got)) << target << " dim " << dim << " centres "
                                              << centerNum << " vectors " << vecNum;
        });
      }
}

// Every pass of vqKmeans under every SIMD target gives the plain loop's
// centres, memberships, counts and distortions bit for bit: odd and even
// counts of vectors and centres around the vector widths, integer data full
// of ties, and Inf and NaN values.
TEST(Kmeans, PassesEqualThePlainLoopUnderEverySimdTarget) {
  struct Case {
    int dim, dataNum, centerNum;
    int kind;  // 0 normal, 1 small integers (ties), 2 with Inf and NaN
  } cases[] = {{1, 7, 1, 0},   {2, 9, 3, 1},   {3, 50, 7, 0},  {39, 201, 64, 0},
               {39, 200, 65, 1}, {5, 64, 17, 1}, {13, 33, 8, 2}, {0, 5, 2, 0},
               {8, 100, 31, 0}, {39, 97, 9, 0}};
  std::mt19937 rng(17);
  for (const Case& c : cases) {
    std::normal_distribution<double> normal;
    std::vector<double> data(static_cast<size_t>(c.dim) * c.dataNum);
    // Kind 1 draws only the values 0, 1 and 2, which makes equal distances common and puts the tie
    // rule to work.
    for (double& x : data) x = c.kind == 1 ? static_cast<double>(rng() % 3) : 3 * normal(rng);
    // The one case of this kind has dim 13, so the special values land in vectors 0, 4 and 9. The
    // first two are also among the 8 starting centres, so bad values enter through both the data
    // and the centres.
    if (c.kind == 2) {
      data[2] = kInf;
      data[c.dim * 4 + 1] = kNaN;
      data[c.dim * 9] = -kInf;
    }
    const int maxIter = 6;
    // The first centerNum vectors serve as starting centres, so a case needs at least as many
    // vectors as centres.
    std::vector<double> start(data.begin(), data.begin() + c.dim * c.centerNum);
    // oracle: the plain pass repeated with the stop rule of vqKmeans
    std::vector<double> center = start, distortion;
    std::vector<int> member(c.dataNum), count(c.centerNum);
    // The value before the first pass is part of the stop rule: a first distortion close enough to
    // it ends the run at once.
    double prev = 1000000.0;
    for (int i = 0; i < maxIter; i++) {
      const double d = plainVqPass(data.data(), c.dim, c.dataNum, center.data(), c.centerNum,
                                   member.data(), count.data());
      // The value is recorded before the stop test, so the pass that ends the loop counts as well.
      distortion.push_back(d);
      // Once prev is 0 the quotient of two zeros is NaN, and the comparison is false. The case
      // with dim 0 therefore runs all 6 passes, as does one whose distortion turns NaN.
      if (std::fabs(prev - d) / prev < 2.220446049250313e-16) break;
      prev = d;
    }
    forEachSimdTarget([&](const std::string& target) {
      const std::string where = target + " dim " + std::to_string(c.dim) + " vectors " +
                                std::to_string(c.dataNum) + " centres " +
                                std::to_string(c.centerNum);
      // vqKmeans moves the centres in place, so each target begins from a new copy of the start.
      std::vector<double> ours = start, work(c.centerNum), history(maxIter);
      std::vector<int> ourMember(c.dataNum), ourCount(c.centerNum);
      const int passes = vqKmeans(data.data(), c.dim, c.dataNum, ours.data(), c.centerNum,
                                  ourMember.data(), work.data(), ourCount.data(),
                                  history.data(), maxIter, 0);
      // Only the first passes entries were filled. Cutting the rest makes the comparison cover the
      // number of passes too.
      history.resize(passes);
      EXPECT_TRUE(sameDoubles(distortion, history)) << where;
      EXPECT_TRUE(sameDoubles(center, ours)) << where;
      EXPECT_EQ(member, ourMember) << where;
      EXPECT_EQ(count, ourCount) << where;
    });
  }
}

// The test is |previous - d| / previous against a tiny bound, with 1e6 as the first previous
// value. The point 1000 and centre 0 give exactly 1e6, a change of 0, so one pass is enough.
TEST(Kmeans, StopRule) {
  struct Case {
    std::vector<double> data;
    std::vector<double> center;
    int maxIter;
    int passes;
    const char* why;
  } cases[] = {
      {{1000.0}, {0.0}, 10, 1, "a first distortion of exactly 1e6 stops at once"},
      {{1.0, 1.0}, {1.0}, 7, 7, "distortions of 0 never pass the relative test"},
      {{0.0, 1.0, 5.0}, {0.0, 5.0}, 0, 0, "no pass when maxIter is 0"},
      {{0.0, 1.0, 5.0}, {0.0, 5.0}, -3, 0, "no pass when maxIter is negative"},
      {{0.0, 1.0, 5.0, 7.0}, {0.0, 1.0}, 100, 4, "stops after the first pass that moves nothing"},
  };
  // The reference is not const because the run moves the centres stored in the case.
  for (Case& c : cases) {
    const int n = static_cast<int>(c.data.size()), k = static_cast<int>(c.center.size());
    std::vector<int> member(n), count(k);
    // The buffer keeps at least one element, so a maxIter of 0 or -3 does not become an empty or
    // impossibly large vector.
    std::vector<double> w(k), distortion(std::max(c.maxIter, 1));
    EXPECT_EQ(c.passes, vqKmeans(c.data.data(), 1, n, c.center.data(), k, member.data(), w.data(),
                                 count.data(), distortion.data(), c.maxIter, 0))
        << c.why;
  }
}

TEST(Kmeans, OnlyPrintOptionOnePrints) {
  // From centres 0 and 1 the first pass gives 0 + 0 + 16 + 36 = 52. The centres move to 0 and
  // 13/3, then to 0.5 and 6, where the distortion is 2.5 twice and the run stops.
  const double data[] = {0.0, 1.0, 5.0, 7.0};
  for (int printOpt : {0, 1, 2}) {
    // The centres are declared inside the loop because a run changes them; kept outside, the
    // second option would start from finished clusters.
    double center[] = {0.0, 1.0};
    int member[4], count[2];
    double w[2], distortion[100];
    // The captured output is shared by the whole program, so it must be emptied before each run
    // whose text is compared.
    hostStubOutput().clear();
    vqKmeans(data, 1, 4, center, 2, member, w, count, distortion, 100, printOpt);
    if (printOpt == 1)
      EXPECT_EQ("i = 0, distortion = 52.000000\ni = 1, distortion = 8.555556\n"
                "i = 2, distortion = 2.500000\ni = 3, distortion = 2.500000\n",
                hostStubOutput());
    else
      EXPECT_EQ("", hostStubOutput());
  }
}

TEST(Kmeans, InitialCentresAreTheFirstVectors) {
  const double data[] = {1, 2, 3, 4, 5, 6};
  double center[4] = {};
  // Of the 3 vectors only the first 2 are copied, since 2 centres are asked for; the vector (5, 6)
  // is left out.
  initVqCenter(data, 2, 3, center, 2);
  EXPECT_EQ((std::vector<double>{1, 2, 3, 4}), std::vector<double>(center, center + 4));
}

// ---------------------------------------------------------------------------
// Text files
// ---------------------------------------------------------------------------

// The files of this process, in a folder of its own that also takes the
// error log of the fatal path; removed at exit.
std::string scratchPath(const std::string& name) {
  // The static object is created on the first call and lives until the program exits, so all tests
  // share one folder, and a name used again overwrites the earlier file.
  static PrivateFolder folder("recognition");
  return folder.file(name);
}

std::string writeFile(const std::string& name, const std::string& text) {
  // Binary mode keeps line ends as given, and the temporary stream closes the file at the end of
  // its statement, before a reader opens the path.
  const std::string path = scratchPath(name);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(PrintArray, RowByRow) {
  // The matrix is stored column by column: row r and column c of the 2 by 3 matrix is element r +
  // 2 * c, so 1 4 is the first column and 1 2 3 the first row.
  const double m[] = {1, 4, 2, 5, 3, 6};
  hostStubOutput().clear();
  printArray(m, 2, 3);
  EXPECT_EQ("1 2 3 \n4 5 6 \n", hostStubOutput());
}

TEST(GmmFile, PrintLayout) {
  SmallModel m;
  std::strcpy(m.model.comment, "two blobs");
  std::strcpy(m.model.version, "1.0");
  std::strcpy(m.model.name, "demo");
  hostStubOutput().clear();
  gmmPrint(m.model);
  // The means take one line per mixture, while the other arrays take one line in all. Every number
  // is followed by a blank, also at the end of a line.
  EXPECT_EQ(
      "<comment>\ntwo blobs\n<version>\n1.0\n<gmmType>\n1\n<name>\ndemo\n<dim>\n2\n<mixNum>\n2\n"
      "<mean>\n0.000000e+00 0.000000e+00 \n3.000000e+00 1.000000e+00 \n"
      "<covariance>\n1.000000e+00 5.000000e-01 \n"
      "<weight>\n2.500000e-01 7.500000e-01 \n"
      "<gConst>\n1.230000e+02 4.560000e+02 \n",
      hostStubOutput());
}

TEST(GmmFile, PrintedModelReadsBack) {
  SmallModel m;
  m.mean = {0.123456789, -2.5e-7, 31415.9265, 1.0};
  // Assigning to the vector may move its storage, so the model's pointer is set again.
  m.model.mean = m.mean.data();
  std::strcpy(m.model.comment, "a comment with blanks");
  std::strcpy(m.model.version, "2.1");
  std::strcpy(m.model.name, "speakerA");
  m.model.gmmType = 2;
  hostStubOutput().clear();
  gmmPrint(m.model);
  const std::string path = writeFile("roundtrip.gmm", hostStubOutput());

  // The arrays of this model come from gmmRead, unlike those of SmallModel, and are released with
  // gmmFree.
  GMMPARAM back{};
  gmmRead(path.c_str(), back);
  EXPECT_STREQ(path.c_str(), back.fileName);
  EXPECT_STREQ("a comment with blanks", back.comment);
  EXPECT_STREQ("2.1", back.version);
  EXPECT_STREQ("speakerA", back.name);
  EXPECT_EQ(2, back.gmmType);
  // The sizes stop the test when wrong, because the loops below index the arrays by them.
  ASSERT_EQ(2, back.dim);
  ASSERT_EQ(2, back.mixNum);
  EXPECT_EQ(nullptr, back.diagVariance);
  // The file keeps six decimals of the mantissa, so rounding changes a value by at most 5e-7 of
  // itself: 31415.9265 is written as 3.141593e+04, off by 0.0035 where 0.0157 is allowed.
  for (int i = 0; i < 4; i++) EXPECT_NEAR(m.mean[i], back.mean[i], 5e-7 * std::fabs(m.mean[i]));
  for (int k = 0; k < 2; k++) {
    EXPECT_NEAR(m.covariance[k], back.covariance[k], 5e-7 * m.covariance[k]);
    EXPECT_NEAR(m.weight[k], back.weight[k], 5e-7 * m.weight[k]);
    EXPECT_NEAR(m.gConst[k], back.gConst[k], 5e-7 * m.gConst[k]);
  }
  // gmmFree also sets the pointers back to null, which is what lets the second call find nothing
  // to release.
  gmmFree(back);
  EXPECT_EQ(nullptr, back.mean);
  gmmFree(back);  // a second call does nothing
}

// The comment is read as a line: empty lines and leading blanks before it are skipped, but the two
// trailing blanks belong to it. The other tags and values are separated by any white space and may
// share a line.
TEST(GmmFile, CommentMayStandOnTheNextLine) {
  const std::string path = writeFile(
      "nextline.gmm",
      "<comment>\n\n   note here  \n<version> 1 <gmmType> 1 <name> n <dim> 1 <mixNum> 1\n"
      "<mean> 0.5 <covariance> 2 <weight> 1 <gConst> 0");
  GMMPARAM model{};
  gmmRead(path.c_str(), model);
  EXPECT_STREQ("note here  ", model.comment);
  EXPECT_EQ(0.5, model.mean[0]);
  gmmFree(model);
}

// A valid start of a model file up to the name, so a bad file built on it fails in the part that
// follows.
const char kHeader[] = "<comment>\nc\n<version>\n1\n<gmmType>\n1\n<name>\nn\n";

struct BadFile {
  const char* name;
  std::string text;
  const char* printed;  // part of what is printed before the error
  const char* message;  // part of the error text
};

// Every bad file ends through the fatal path, with the arrays released.
TEST(GmmFile, MalformedFilesEndWithAnError) {
  const std::string h = kHeader;
  // 120 characters exceed both limits named in the messages, 99 for values and 103 for tags.
  const std::string longWord(120, 'v');
  // With dim 3 and mixNum 2 the reader takes 6 means, so a seventh is read where the next tag
  // belongs, and after 5 the tag is read as a value. 100000 times 100000 must be reported as
  // 10000000000, which does not fit 32 bits.
  const std::vector<BadFile> cases = {
      {"capital tag", "<Comment>\nc\n", "temp=<Comment>\nCannot find \"<comment>\"!\n",
       "Cannot find \"<comment>\""},
      {"empty comment line: the version tag becomes the comment",
       "<comment>\n\n<version>\n1\n<gmmType>\n1\n", "temp=1\nCannot find \"<version>\"!\n",
       "Cannot find \"<version>\""},
      {"a seventh mean value", h + "<dim> 3 <mixNum> 2 <mean> 1 2 3 4 5 6 7 <covariance> 1 1",
       "temp=7\nCannot find \"<covariance>\"!\n", "Cannot find \"<covariance>\""},
      {"too few mean values", h + "<dim> 3 <mixNum> 2 <mean> 1 2 3 4 5 <covariance> 1 1 <weight> 1 1 <gConst> 1 1",
       "temp=<covariance>\n", "Cannot read value 6 of \"<mean>\""},
      {"truncated in the last section", h + "<dim> 1 <mixNum> 3 <mean> 1 2 3 <covariance> 1 1 1 <weight> 1 1 1 <gConst> 1 1",
       "temp=\n", "Cannot read value 3 of \"<gConst>\""},
      {"a value that is no number", h + "<dim> 1 <mixNum> 1 <mean> 1 <covariance> 1x <weight> 1 <gConst> 1",
       "temp=1x\n", "Cannot read value 1 of \"<covariance>\""},
      {"dim is no number", h + "<dim> three <mixNum> 1", "temp=three\n",
       "Cannot read the value of \"<dim>\""},
      {"dim beyond an int", h + "<dim> 99999999999 <mixNum> 1", "temp=99999999999\n",
       "Cannot read the value of \"<dim>\""},
      {"negative mixNum", h + "<dim> 2 <mixNum> -4 <mean>", "", "Negative value -4 of \"<mixNum>\""},
      {"size product beyond the limit", h + "<dim> 100000 <mixNum> 100000 <mean> 1", "",
       "10000000000 mean values"},
      {"more values declared than the file holds", h + "<dim> 1000 <mixNum> 1000 <mean> 1 2 3", "",
       "too short"},
      {"version token too long", "<comment> c\n<version> " + longWord, "", "longer than 99"},
      {"comment too long", "<comment> " + longWord + "\n<version> 1", "", "longer than 99"},
      {"tag token too long", "<comment> c\n" + longWord, "", "longer than 103"},
      {"empty file", "", "temp=\nCannot find \"<comment>\"!\n", "Cannot find \"<comment>\""},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = writeFile("bad.gmm", c.text);
    // A zeroed model for each case means its pointers show what this read alone left behind.
    GMMPARAM model{};
    hostStubOutput().clear();
    // If gmmRead returned normally this would stay empty, and the search for the message below
    // would fail.
    std::string thrown;
    try {
      gmmRead(path.c_str(), model);
    } catch (const char* message) {
      // The fatal path throws a plain C string, so only const char* is caught here; its text is
      // copied for the checks after the block.
      thrown = message;
    }
    EXPECT_NE(std::string::npos, thrown.find(c.message)) << thrown;
    // An empty expected text is found in any output, so those cases check the error message alone.
    EXPECT_NE(std::string::npos, hostStubOutput().find(c.printed)) << hostStubOutput();
    // The caller of a failed read gets null pointers and has nothing to release.
    EXPECT_EQ(nullptr, model.mean);
    EXPECT_EQ(nullptr, model.covariance);
    EXPECT_EQ(nullptr, model.weight);
    EXPECT_EQ(nullptr, model.gConst);
  }
}

TEST(GmmFile, MissingFileAndLongPathEndWithAnError) {
  GMMPARAM model{};
  EXPECT_THROW(gmmRead(scratchPath("no-such-file.gmm").c_str(), model), const char*);
  const std::string longPath = scratchPath(std::string(120, 'p'));
  EXPECT_THROW(gmmRead(longPath.c_str(), model), const char*);
  EXPECT_EQ(nullptr, model.mean);
}

// Speaker feature files.

std::string speakerText(int feaDim, const std::vector<int>& frames, int sentenceNum = INT_MIN) {
  // INT_MIN means as many sentences as there are frame counts. It is used as the mark so that
  // other negative counts, such as -3, can be written to the file.
  if (sentenceNum == INT_MIN) sentenceNum = static_cast<int>(frames.size());
  std::string t = "<comment>\nrecorded twice\n<version>\n3\n<feaDim>\n" + std::to_string(feaDim) +
                  "\n<personName>\nalex\n<sentenceNum>\n" + std::to_string(sentenceNum) + "\n";
  for (size_t s = 0; s < frames.size(); s++) {
    t += "<sentence>\n" + std::to_string(s + 1) + "\n<frameNum>\n" + std::to_string(frames[s]) +
         "\n<mfcc>\n";
    // Value v of sentence s, both from 0, is s * 0.5 + v * 0.25. Multiples of 0.25 are exact in
    // the six decimals of to_string, and the offset per sentence shows up a mix-up between
    // sentences.
    for (int v = 0; v < frames[s] * feaDim; v++) t += std::to_string(s * 0.5 + v * 0.25) + " ";
    t += "\n";
  }
  return t;
}

TEST(SpeakerFile, ReadsEverySentence) {
  const std::string path = writeFile("speaker.txt", speakerText(3, {2, 1}));
  // The record is placed on the heap instead of the stack, and the pointer frees it even when an
  // assertion leaves the test early.
  auto record = std::make_unique<SPEAKERMFCC>();
  speakerMfccRead(path.c_str(), *record);
  EXPECT_STREQ("recorded twice", record->comment);
  EXPECT_STREQ("3", record->version);
  EXPECT_STREQ("alex", record->personName);
  EXPECT_EQ(3, record->feaDim);
  ASSERT_EQ(2, record->sentenceNum);
  EXPECT_EQ(2, record->sentence[0].frameNum);
  EXPECT_EQ(1, record->sentence[1].frameNum);
  // Index 5 is the last of 2 frames * 3 values: 5 * 0.25 = 1.25. In the second sentence index 2
  // gives 0.5 + 2 * 0.25 = 1.
  EXPECT_FLOAT_EQ(1.25f, record->sentence[0].mfcc[5]);
  EXPECT_FLOAT_EQ(1.0f, record->sentence[1].mfcc[2]);
}

TEST(SpeakerFile, SizeLimits) {
  auto record = std::make_unique<SPEAKERMFCC>();
  {
    SCOPED_TRACE("no sentences: the header only");
    const std::string path = writeFile("speaker0.txt", speakerText(4, {}, 0));
    speakerMfccRead(path.c_str(), *record);
    EXPECT_EQ(0, record->sentenceNum);
    EXPECT_EQ(4, record->feaDim);
  }
  {
    SCOPED_TRACE("exactly MAX_MFCC_SIZE values");
    // 1000 frames of 10 values fill the array to its last element, index 9999, so the limit itself
    // must still be accepted.
    const std::string path = writeFile("speakerFull.txt", speakerText(10, {1000}));
    speakerMfccRead(path.c_str(), *record);
    EXPECT_FLOAT_EQ(9999 * 0.25f, record->sentence[0].mfcc[9999]);
  }
}

TEST(SpeakerFile, MalformedFilesEndWithAnError) {
  // The header declares 101 sentences but none follow, so the count has to be refused before any
  // sentence is read.
  std::string tooMany = speakerText(2, {}, 101);
  // Here and below the header declares one sentence and the text added by hand supplies a bad one:
  // 1001 frames of 10 are 10010 values, just over the limit.
  std::string oversized = speakerText(10, {}, 1) + "<sentence> 1 <frameNum> 1001 <mfcc> 1 2 3";
  std::string product = speakerText(100000, {}, 1) + "<sentence> 1 <frameNum> 100000 <mfcc> 1";
  std::string noMfcc = speakerText(2, {}, 1) + "<sentence> 1 <frameNum> 1 <mfc> 1 2";
  std::string truncated = speakerText(2, {}, 1) + "<sentence> 1 <frameNum> 2 <mfcc> 1 2 3";
  std::string negative = speakerText(2, {}, 1) + "<sentence> 1 <frameNum> -2 <mfcc>";
  std::string negativeCount = speakerText(2, {}, -3);
  // The product of 0 frames and 100000 values is 0 and would pass a check of the product alone, so
  // each factor needs its own limit. The next file does the same with the factors exchanged.
  std::string hugeDim = speakerText(100000, {}, 1) + "<sentence> 1 <frameNum> 0 <mfcc>";
  std::string hugeFrames = speakerText(0, {}, 1) + "<sentence> 1 <frameNum> 2000000000 <mfcc>";
  std::string badHeader = "<comment> c\n<version> 1\n<feaDim> 2\n<person> x";
  const std::vector<BadFile> cases = {
      {"101 sentences", tooMany, "MAX_SENTENCE_NUM_PER_PERSON too small!\n", "101 sentences"},
      {"1001 frames of 10", oversized, "MAX_MFCC_SIZE too small!\n", "10010 values"},
      {"product beyond 32 bits", product, "MAX_MFCC_SIZE too small!\n", "10000000000 values"},
      {"missing mfcc tag", noMfcc, "temp=<mfc>\nCannot find \"<mfcc>\"!\n", "Cannot find \"<mfcc>\""},
      {"truncated features", truncated, "", "Cannot read value 4 of \"<mfcc>\""},
      {"negative frame count", negative, "", "Negative value -2 of \"<frameNum>\""},
      {"negative sentence count", negativeCount, "", "Negative value -3 of \"<sentenceNum>\""},
      {"no frames of an absurd size", hugeDim, "MAX_MFCC_SIZE too small!\n", "0 frames of 100000"},
      {"absurd frames of no size", hugeFrames, "MAX_MFCC_SIZE too small!\n", "2000000000 frames"},
      {"wrong header tag", badHeader, "temp=<person>\nCannot find \"<personName>\"!\n",
       "Cannot find \"<personName>\""},
  };
  // One record serves every case, so each read starts from whatever the failed one before it left.
  auto record = std::make_unique<SPEAKERMFCC>();
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = writeFile("badSpeaker.txt", c.text);
    hostStubOutput().clear();
    // The fatal path works as for model files: the message arrives as a thrown C string, and an
    // empty string here means that nothing was thrown.
    std::string thrown;
    try {
      speakerMfccRead(path.c_str(), *record);
    } catch (const char* message) {
      thrown = message;
    }
    EXPECT_NE(std::string::npos, thrown.find(c.message)) << thrown;
    EXPECT_NE(std::string::npos, hostStubOutput().find(c.printed)) << hostStubOutput();
  }
}

}  // namespace
