// connecho's usage listing, byte for byte: what the option layer's tests and connecho's
// end-to-end tests both expect.
#pragma once

#include <string>
#include <string_view>

// The second line of each entry starts with four spaces and a tab.
inline std::string connechoUsage(std::string_view program) {
  return "Usage of " + std::string(program) + R"(:
  -h string
    	主机名,默认为localhost (default "localhost")
  -port int
    	端口号，默认为3306 (default 3306)
  -pwd string
    	密码,默认为空
  -u string
    	用户名,默认为空
)";
}
