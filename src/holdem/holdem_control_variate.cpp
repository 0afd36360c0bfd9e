#include "holdem/holdem_control_variate.h"

namespace ps {

void ControlVariateSums::add(const ControlVariateSums& o) {
  w += o.w, wA += o.wA, wV += o.wV;
  ww += o.ww, wwA += o.wwA, wwV += o.wwV;
  wwAA += o.wwAA, wwAV += o.wwAV;
}

double WeightedMeanVariance(double w, double ww, double wwx, double wwxx, double mean) {
  if (!(w > 0)) return 0;
  return ((wwxx - mean * wwx) - mean * (wwx - mean * ww)) / (w * w);
}

CombinedMean CombineWithAlwaysBet(const ControlVariateSums& s, const SampledMean& alwaysBet) {
  CombinedMean c;
  if (!(s.w > 0)) return c;
  const double A = s.wA / s.w, V = s.wV / s.w, W2 = s.w * s.w;
  // Σ w²·(x − x̄)·(y − ȳ) / (Σ w)² from the raw sums, in the order that
  // gives 0 when every y is ȳ.
  auto spread = [&](double wwXY, double wwX, double x, double wwY, double y) {
    return ((wwXY - y * wwX) - x * (wwY - y * s.ww)) / W2;
  };
  const double varA = spread(s.wwAA, s.wwA, A, s.wwA, A);
  const double cov = spread(s.wwAV, s.wwA, A, s.wwV, V);
  const double denominator = varA + alwaysBet.variance;
  c.mean = V;
  if (!(denominator > 0) || cov == 0) return c;
  c.weight = cov / denominator;
  c.mean = V - c.weight * (A - alwaysBet.mean);
  return c;
}

}  // namespace ps
