// The ground floor: needs nothing.
#pragma once
