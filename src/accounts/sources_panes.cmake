# The account panes: list models (core) and the pane widgets.
target_sources(tallimo_core PRIVATE
  accounts/byte_size_text.cpp
  accounts/list_rows_model.cpp
)
target_sources(tallimo_gui PRIVATE
  accounts/customers_pane.cpp
  accounts/sellers_pane.cpp
  accounts/workstations_pane.cpp
)
