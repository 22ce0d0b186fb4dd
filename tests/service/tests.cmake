tallimo_test(test_text_forms SOURCES service/test_text_forms.cpp)
tallimo_test(test_encodings SOURCES service/test_encodings.cpp)
tallimo_test(test_local_log SOURCES service/test_local_log.cpp)
tallimo_test(test_requester SOURCES service/test_requester.cpp)
