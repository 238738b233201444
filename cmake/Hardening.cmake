# The compile and link flags Debian builds its packages with, for the
# optimised builds: stack protection, checked string and memory functions
# (fortify, which needs optimisation), read-only relocations bound at start.
# Paths of the source and build trees are mapped away, so the programs name
# neither and two builds from different folders make the same binaries; no
# compiler identification is left in a .comment section.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$" AND NOT GLIMMERLOT_FUZZ)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security
                      -fno-ident -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                      -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
  add_compile_definitions(_FORTIFY_SOURCE=2)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
