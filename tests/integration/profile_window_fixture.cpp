#include "profile_window_fixture.h"

#include <sstream>

namespace integration {

// The lists of the file at `path` as Python's plistlib reads them: per class
// the count and every slot that is used or still holds a name.
std::map<std::string, FileList> readWithPlistlib(const std::string& path) {
  static const char* kScript = R"(
import plistlib, sys
root = plistlib.load(open(sys.argv[1], 'rb'))
for c in ('RGB', 'SIM', 'DST'):
    d = root[c]
    print(c, 'iNum', d['iNum'], sep='\t')
    for n in range(500):
        k = lambda f: '%s%04d' % (f, n)
        fields = [d[f][k(f)] for f in ('IndexOnDevice', 'InMenu', 'ProfileClass', 'Location')]
        names = [d[f].get(k(f), '') for f in ('FileName', 'ProfileName')]
        if fields[1] or names[0] or names[1]:
            print(c, n, *fields, *names, '.', sep='\t')
)";
  pdk::TaskResult run = pdk::runTask("/usr/bin/python3", {"-c", kScript, path});
  std::map<std::string, FileList> lists;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> f;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) f.push_back(cell);
    if (f.size() == 3) lists[f[0]].iNum = std::stoi(f[2]);
    if (f.size() == 9)  // the last cell only marks the end: a name may be empty
      lists[f[0]].slots[std::stoi(f[1])] = {std::stoi(f[2]), std::stoi(f[3]), std::stoi(f[4]), std::stoi(f[5]), f[6],
                                             f[7]};
  }
  return lists;
}

}  // namespace integration
