# The customer pane's rules that need no window.
target_sources(tallimo_core PRIVATE
  accounts/customer_details.cpp
)
