#include <cstdio>
#include <cstring>
#include <string>

#include "data/TableChecker.h"
#include "engine/core/Log.h"

// tabletool check <assets dir>: one line per problem, exit 1 when any.
int main(int argc, char** argv) {
  if (argc != 3 || std::strcmp(argv[1], "check") != 0) {
    std::fprintf(stderr, "usage: tabletool check <assets dir>\n");
    return 2;
  }
  Engine::Log::SetQuiet(true);
  auto problems = VantrelPuzzle::Data::TableChecker::Check(argv[2]);
  for (const std::string& line : problems) std::printf("%s\n", line.c_str());
  if (problems.empty()) std::printf("tabletool: %s checked, no problems\n", argv[2]);
  return problems.empty() ? 0 : 1;
}
