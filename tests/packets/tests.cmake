tallimo_test(test_datapacket SOURCES packets/test_datapacket.cpp)
tallimo_test(test_mem_table SOURCES packets/test_mem_table.cpp)
tallimo_test(test_packet_fuzz SOURCES packets/test_packet_fuzz.cpp)
