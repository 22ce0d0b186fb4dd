# The workstation backup log: its answer readers (core) and the log and failed-files tabs.
target_sources(tallimo_core PRIVATE
  statistics/backup_log.cpp
)
target_sources(tallimo_gui PRIVATE
  statistics/backup_log_tabs.cpp
)
