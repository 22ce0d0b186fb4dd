target_sources(tallimo_core PRIVATE
  service/clock.cpp
  service/code_page.cpp
  service/encodings.cpp
  service/endpoints.cpp
  service/form_encoding.cpp
  service/http_transfer.cpp
  service/local_log.cpp
  service/requester.cpp
  service/text_lines.cpp
  service/wait_cursor.cpp
)
