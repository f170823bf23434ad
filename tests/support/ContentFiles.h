#pragma once
// The shipped content as the tests read it: a file of the content folder, whole, as bytes.
#include <fstream>
#include <sstream>
#include <string>

namespace lbtest {

// Empty when the file is missing.
inline std::string ReadContent(const std::string& relative) {
    std::ifstream in(std::string(LB_CONTENT_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace lbtest
