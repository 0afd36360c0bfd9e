#include "holdem/holdem_control_variate.h"

#include <algorithm>

namespace ps {

void ControlVariateSums::add(const ControlVariateSums& o) {
  w += o.w, wA += o.wA, wV += o.wV;
  ww += o.ww, wwA += o.wwA, wwV += o.wwV;
  wwAA += o.wwAA, wwAV += o.wwAV;
}

double WeightedMeanVariance(double w, double ww, double wwx, double wwxx, double mean) {
  if (!(w > 0)) return 0;
  return std::max(0.0, ((wwxx - mean * wwx) - mean * (wwx - mean * ww)) / (w * w));
}

CombinedMean CombineWithAlwaysBet(const ControlVariateSums& s, const SampledMean& alwaysBet) {
  CombinedMean c;
  if (!(s.w > 0)) return c;
  const double A = s.wA / s.w, V = s.wV / s.w;
  // Σ w²·(A − Ā)·(V − V̄) / (Σ w)² from the raw sums, in the order that
  // gives 0 when every V is V̄.
  const double cov = ((s.wwAV - V * s.wwA) - A * (s.wwV - V * s.ww)) / (s.w * s.w);
  // Var Ā + Var B, both from WeightedMeanVariance: neither below 0.
  const double denominator = WeightedMeanVariance(s.w, s.ww, s.wwA, s.wwAA, A) + alwaysBet.variance;
  c.mean = V;
  if (!(denominator > 0) || cov == 0) return c;
  c.weight = cov / denominator;
  c.mean = V - c.weight * (A - alwaysBet.mean);
  return c;
}

}  // namespace ps
