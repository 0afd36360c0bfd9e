#pragma once
// Cutting a row of units of work into runs of consecutive units of about
// equal work: the chunks of a pass, cut from the settings alone (never from
// the number of threads), so that a fixed seed gives the same chunks, and
// the same figures, on any number of threads.
#include <cstddef>
#include <vector>

namespace ps {

struct WorkRuns {
  std::vector<std::size_t> start;  // first unit of each run, then the end
  std::vector<double> work;        // the work of each run
  std::size_t count() const { return work.size(); }
};

// About `wanted` runs (fewer when the units are fewer or uneven); a run
// closes once it holds its share of the total work.
inline WorkRuns cutIntoRuns(const std::vector<double>& unitWork, double wanted) {
  WorkRuns runs;
  double total = 0;
  for (double w : unitWork) total += w;
  const double share = wanted > 0 ? total / wanted : total;
  runs.start.push_back(0);
  double work = 0;
  for (std::size_t u = 0; u < unitWork.size(); ++u) {
    work += unitWork[u];
    if (work >= share || u + 1 == unitWork.size()) {
      runs.start.push_back(u + 1);
      runs.work.push_back(work);
      work = 0;
    }
  }
  return runs;
}

}  // namespace ps
