set(DESIGNER_CONTROL_TESTS
  ScrollBarTest.cpp
)
