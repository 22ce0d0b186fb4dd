target_sources(tallimo_core PRIVATE
  accounts/directory_lists.cpp
  accounts/directory_records.cpp
  accounts/worker.cpp
)
