set(DESIGNER_CONTROL_TESTS
  DepthScrollTest.cpp
  ScrollBarTest.cpp
  TabButtonTest.cpp
  UserSelTest.cpp
)
