/*
 * Sets up a per-test scratch folder with mkdtemp, switches the current folder into it, and undoes
 * both steps on destruction; file helpers resolve names through PathOf.
 */
#include "tests/support/temp_program_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

TempProgramFolder::TempProgramFolder() {
  std::string base = std::filesystem::temp_directory_path().string() + "/tvk-test-XXXXXX";
  // mkdtemp fills in the XXXXXX in place in `base`; on failure path_ stays empty, which tells the
  // destructor there is nothing to undo.
  if (::mkdtemp(base.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a temporary folder";
    return;
  }
  path_ = base + "/";
  old_cwd_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path_);
}

TempProgramFolder::~TempProgramFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  // The old current folder comes back before removal, so the tree is never removed while it is the
  // working folder; error codes keep the destructor from throwing.
  std::filesystem::current_path(old_cwd_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void TempProgramFolder::WriteFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
  out << bytes;
  // An ASSERT in a void function returns only from this function; the calling test goes on unless
  // it checks for fatal failures.
  ASSERT_TRUE(out.good()) << "cannot write " << name;
}

std::string TempProgramFolder::ReadFile(const std::string& name) const {
  std::ifstream in(PathOf(name), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void TempProgramFolder::CopyFrom(const std::string& source) const {
  std::error_code error;
  std::filesystem::copy(source, path_,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                        error);
  ASSERT_FALSE(error) << "cannot copy " << source << ": " << error.message();
}

bool TempProgramFolder::Exists(const std::string& name) const {
  return std::filesystem::exists(PathOf(name));
}
