# The private print service of the print tests (print-service.sh): a ctest fixture that starts it
# before the first test needing it and stops it after the last, also when one fails. On the way out it
# fails if the machine's own print service changed its default destination or its queues meanwhile.
set(MIRABOLT_PRINT_SERVICE_DIR "${CMAKE_CURRENT_BINARY_DIR}/print-service")
set(MIRABOLT_PRINT_SERVICE_SCRIPT "${CMAKE_CURRENT_SOURCE_DIR}/print-service.sh")

# The socket and the clients' private HOME live in a short folder of their own in the temporary
# folder, wherever the build tree is: a socket path must fit in 108 bytes, and what the clients keep
# under HOME (fontconfig's cache among them) must not behave differently for a deeper checkout.
string(MD5 hash "${MIRABOLT_PRINT_SERVICE_DIR}")
string(SUBSTRING "${hash}" 0 16 hash)
set(MIRABOLT_PRINT_SERVICE_SHORT "/tmp/mirabolt-cups-${hash}")
set(MIRABOLT_PRINT_SERVICE_SOCKET "${MIRABOLT_PRINT_SERVICE_SHORT}/cupsd.sock")

add_test(NAME print_service_start
         COMMAND "${MIRABOLT_PRINT_SERVICE_SCRIPT}" start "${MIRABOLT_PRINT_SERVICE_DIR}" "${MIRABOLT_PRINT_SERVICE_SOCKET}")
add_test(NAME print_service_finish COMMAND "${MIRABOLT_PRINT_SERVICE_SCRIPT}" finish "${MIRABOLT_PRINT_SERVICE_DIR}")
set_tests_properties(print_service_start PROPERTIES FIXTURES_SETUP print_service TIMEOUT 60)
set_tests_properties(print_service_finish PROPERTIES FIXTURES_CLEANUP print_service TIMEOUT 60)

# mirabolt_uses_print_service(test...): each test runs against the private print service, whose
# capture queue is the default destination. The test finds the service's folder in
# MIRABOLT_PRINT_SERVICE (with "unavailable" there when it could not start: the test then skips with
# that reason) and the script in MIRABOLT_PRINT_SERVICE_SCRIPT, to add queues of its own with
# `add-queue`. Queue commands such as cupsreject or lpadmin reach the same service from its
# environment; a test that changes a shared queue puts it back, and one that needs a service to go
# away starts a service of its own (`start` in a folder of its own, then `stop`). The tests take turns,
# so that one stopping or refusing a queue never meets another printing to it.
function(mirabolt_uses_print_service)
    foreach(test IN LISTS ARGN)
        set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED print_service)
        set_property(TEST ${test} APPEND PROPERTY RESOURCE_LOCK print_service_queues)
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION
            "CUPS_SERVER=set:${MIRABOLT_PRINT_SERVICE_SOCKET}"
            "CUPS_SERVERROOT=set:${MIRABOLT_PRINT_SERVICE_DIR}/client"
            "HOME=set:${MIRABOLT_PRINT_SERVICE_SHORT}/home"
            "MIRABOLT_PRINT_SERVICE=set:${MIRABOLT_PRINT_SERVICE_DIR}"
            "MIRABOLT_PRINT_SERVICE_SCRIPT=set:${MIRABOLT_PRINT_SERVICE_SCRIPT}")
    endforeach()
endfunction()
