#pragma once
// The content designers' command:
//   lexigrove generate --category C --rows R --cols N --words K [--seed S] [--assets DIR]
//   lexigrove generate --level N [--seed S] [--assets DIR]
// generates one grid from the shipped catalogue (or the one in DIR) and prints
// it as JSON on stdout:
//   {"rows":R,"cols":N,"category":C,"map":[["A",...],...],
//    "words":[{"actualWord":...,"wordWithoutSpaces":...,"start":[col,row],"end":[col,row]},...]}
// Exit status 0 on success, 2 for a bad command line (unknown option or
// category, a bad or out-of-range number), 1 when the catalogue cannot be loaded.
#include <iosfwd>
#include <string>
#include <vector>

namespace Lexigrove {

// argv as main receives it: argv[0] is the program, and a leading "generate"
// sub-command word is skipped.
int RunGenerateCommand(int argc, char** argv);

// The same with the arguments after "generate" and the output streams given.
int RunGenerateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Lexigrove
