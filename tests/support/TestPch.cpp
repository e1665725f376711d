// The donor of the test suite's shared precompiled header; it holds no code of its own.
