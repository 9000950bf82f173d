#pragma once
#include <cstdio>
#include <string>

namespace VantrelPuzzle::App {

// Where the client's log lines go: the console keeps the presenter's lines
// and the log's warnings and errors; every log line, info included, goes to
// a file (appended, owner-only). `verbose` prints the info lines as well.
class ClientLogFile {
 public:
  ClientLogFile() = default;
  ~ClientLogFile();
  ClientLogFile(const ClientLogFile&) = delete;
  ClientLogFile& operator=(const ClientLogFile&) = delete;

  // False (with a warning on the console) when the file cannot be opened;
  // the console rules hold either way.
  bool Open(const std::string& path, bool verbose);
  void Close();
  const std::string& Path() const { return _path; }

 private:
  std::FILE* _file = nullptr;
  std::string _path;
  int _token = 0;
};

}  // namespace VantrelPuzzle::App
