target_sources(tallimo_core PRIVATE
  app/command_line.cpp
  app/desktop.cpp
  app/dialogs.cpp
  app/general_error.cpp
  app/login.cpp
  app/session.cpp
)
target_sources(tallimo_gui PRIVATE
  app/admin_form.cpp
  app/admin_form_startup.cpp
  app/artwork.cpp
  app/console_entry.cpp
  app/console_style.cpp
  app/form_fields.cpp
  app/list_view.cpp
  app/message_box_dialogs.cpp
  app/msg_form.cpp
  app/pwd_form.cpp
  app/qt_cursor.cpp
  app/qt_desktop.cpp
  app/request_waiter.cpp
  app/splash_screen_form.cpp
  app/splitter.cpp
  app/tallimo_application.cpp
)
