target_sources(tallimo_core PRIVATE
  app/command_line.cpp
  app/desktop.cpp
  app/dialogs.cpp
  app/login.cpp
  app/session.cpp
)
target_sources(tallimo_gui PRIVATE
)
