target_sources(tallimo_gui PRIVATE
  reports/report_panel.cpp
)
