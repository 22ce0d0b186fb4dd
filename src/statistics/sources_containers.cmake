target_sources(tallimo_gui PRIVATE
  statistics/statistics_containers.cpp
)
