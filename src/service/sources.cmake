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

# Dataset packets, the in-memory table, its filters and its table model.
target_sources(tallimo_core PRIVATE
  service/datapacket_binary_reader.cpp
  service/datapacket_binary_writer.cpp
  service/datapacket_support.cpp
  service/datapacket_table.cpp
  service/datapacket_values.cpp
  service/datapacket_xml_reader.cpp
  service/datapacket_xml_scanner.cpp
  service/datapacket_xml_writer.cpp
  service/filter_expression.cpp
  service/mem_table.cpp
  service/mem_table_model.cpp
)
