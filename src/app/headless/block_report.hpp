#pragma once
// The block and the clipboard at the end of a run, for trkedit-headless's
// --blocks-out: what a test of the block commands pins beside the dump,
// which stays as it is.
//
//   mark C,R | mark none
//   block L,T to R,B | block none
//   clipboard W by H | clipboard empty
//   then H lines of W cells, each element and terrain in hexadecimal (EE/TT)

#include <string>

#include "additions/blocks.hpp"
#include "core/editor.hpp"

namespace headless {

std::string block_report(const additions::Blocks& blocks, const core::Editor& e);

}  // namespace headless
