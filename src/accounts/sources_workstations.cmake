# The workstation pane's rules and commands that need no window.
target_sources(tallimo_core PRIVATE
  accounts/workstation_commands.cpp
  accounts/workstation_details.cpp
)
