set(DESIGNER_CONTROL_TESTS
  ComboBorderTest.cpp
  DepthScrollTest.cpp
  ScrollBarTest.cpp
  TabButtonTest.cpp
  UserSelTest.cpp
)
