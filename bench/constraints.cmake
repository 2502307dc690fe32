# Opening PPDs with many constraints on one large option: libcups alone,
# the security panel in process, and whole printdialog runs.
if(TARGET securitypane_core AND TARGET printdialog)
  add_bench(bench_constraints SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_constraints.cpp LIBS securitypane_core)
  add_dependencies(bench_constraints printdialog colorpane securitypane)
endif()
