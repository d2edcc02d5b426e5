set(DESIGNER_CONTROL_TESTS
  ComboBorderTest.cpp
  InnerComboTest.cpp
  DepthScrollTest.cpp
  ScrollBarTest.cpp
  TabButtonTest.cpp
  UserSelTest.cpp
)
