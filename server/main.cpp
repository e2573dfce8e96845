// The stand-in server's entry point.
#include <cstdio>

int main() {
    std::puts("ninefold-server: starting");
    return 0;
}
