# Sourced by the run and test commands: the compiler and the Release build they share.
# clang 19, not g++ 12: g++ 12 miscompiles coroutines in optimised builds (README, Dependencies).
FOLIMO_COMPILER=(-DCMAKE_C_COMPILER=clang-19 -DCMAKE_CXX_COMPILER=clang++-19)

# The build the run command ships and the test command tests: one configuration for both.
configure_release() {
  cmake -S . -B build/release "${FOLIMO_COMPILER[@]}" -DCMAKE_BUILD_TYPE=Release "$@"
}
