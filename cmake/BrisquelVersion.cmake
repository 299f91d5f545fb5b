# The one version of every program, from project(VERSION): what --version prints and the bug
# report names. Targets that show it link brisquel_version and use BRISQUEL_VERSION.
add_library(brisquel_version INTERFACE)
target_compile_definitions(brisquel_version INTERFACE BRISQUEL_VERSION="${PROJECT_VERSION}")
