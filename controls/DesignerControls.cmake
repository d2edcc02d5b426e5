set(DESIGNER_CONTROL_SOURCES
  ComboBorder.cpp ComboBorder.h
  DepthScroll.cpp DepthScroll.h
  InnerCombo.cpp InnerCombo.h
  DrawingLayer.cpp DrawingLayer.h
  RangeControl.cpp RangeControl.h
  RealhScroll.cpp RealhScroll.h
  RealvScroll.cpp RealvScroll.h
  SelfPaintedBar.cpp SelfPaintedBar.h
  Shades.cpp Shades.h
  TabButton.cpp TabButton.h
  UserSel.cpp UserSel.h
)
