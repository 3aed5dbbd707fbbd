# The publisher's servers. The defaults name the local publisher, so an unconfigured build contacts nobody.
set(LOCAL_PUBLISHER http://127.0.0.1:18480)
set(DIRECTORY_SERVERS ${LOCAL_PUBLISHER}/ CACHE STRING "Base addresses of the directory servers, in the order tried")
set(TRACK_URL "${LOCAL_PUBLISHER}/track/json_track?token=5f07a1d94c3e8b26f10d7ac4" CACHE STRING "The event collector")
set(ATTRIBUTION_URL ${LOCAL_PUBLISHER}/v1/adjust CACHE STRING "The attribution endpoint")
set(PUBLIC_IP_URL ${LOCAL_PUBLISHER}/ip CACHE STRING "The public-IP lookup service")

list(JOIN DIRECTORY_SERVERS "\", \"" DIRECTORY_SERVER_LIST)
configure_file(${CMAKE_CURRENT_LIST_DIR}/server_addresses.h.in generated/server_addresses.h @ONLY)
