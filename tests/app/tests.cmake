tallimo_test(test_login SOURCES app/test_login.cpp)
tallimo_test(test_pwd_form GUI SOURCES app/test_pwd_form.cpp)
tallimo_test(test_admin_shell GUI SOURCES app/test_admin_shell.cpp)
tallimo_test(test_sellers_pane GUI SOURCES app/test_sellers_pane.cpp)
