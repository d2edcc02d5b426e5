set(ENGINE_CONTROL_SOURCES
  ControlInput.cpp ControlInput.h
  ControlSettings.h TwipsPlace.h
  FolderList.cpp FolderList.h
  PixelDrawing.cpp PixelDrawing.h
  ListRows.cpp ListRows.h
  ListSort.cpp ListSort.h QuickSort.h
  ListSortKeys.cpp ListSortKeys.h
  ListPlus.cpp ListPlus.h
  OptionBox.cpp OptionBox.h
  MyFrame.cpp MyFrame.h
  RealButton.cpp RealButton.h
  DownButton.cpp DownButton.h
)
