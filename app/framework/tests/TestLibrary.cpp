// A small shared object for the library check and function look-up tests.
extern "C" __attribute__((visibility("default"))) int cvx_test_answer() { return 42; }
