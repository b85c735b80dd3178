// The start-up floor connecho is measured against: a C++ program that prints one line.

#include <cstdio>

int main() {
  std::fputs("user= pwd=****** host=localhost port=3306", stdout);
}
