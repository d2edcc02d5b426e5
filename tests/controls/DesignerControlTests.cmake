set(DESIGNER_CONTROL_TESTS
  DepthScrollTest.cpp
  ScrollBarTest.cpp
  UserSelTest.cpp
)
